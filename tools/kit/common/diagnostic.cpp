/*
 * Builds a one-line message from a place, a severity and a text, and sends it to stderr.
 */
#include "kit/common/diagnostic.h"

#include <cstdio>

namespace mkv::kit {

namespace {

std::string_view SeverityName(Severity severity) {
    switch (severity) {
        case Severity::Error:
            return "error";
        case Severity::Warning:
            return "warning";
        case Severity::Note:
            return "note";
    }
    // Reached only by a value outside the enumerators, which is then shown as an error.
    return "error";
}

}  // namespace

std::string FormatDiagnostic(const Diagnostic& diagnostic, std::string_view fallback) {
    const SourcePlace& place = diagnostic.place;
    std::string text = place.file.empty() ? std::string(fallback) : place.file;
    if (!place.file.empty() && place.line > 0) {
        text += ':' + std::to_string(place.line);
        if (place.column > 0)
            text += ':' + std::to_string(place.column);
    }
    text += ": ";
    text += SeverityName(diagnostic.severity);
    text += ": ";
    text += diagnostic.message;
    return text;
}

void PrintDiagnostic(const Diagnostic& diagnostic, std::string_view fallback) {
    const std::string text = FormatDiagnostic(diagnostic, fallback) + "\n";
    std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace mkv::kit
