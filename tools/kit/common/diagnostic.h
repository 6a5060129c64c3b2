#pragma once
// What the kit tells an author, in the form compilers use: "FILE:LINE:COLUMN: error: message".
// A message about a whole file leaves out the line and column; one about the command line
// names the command instead of a file.

#include <string>
#include <string_view>

namespace mkv::kit {

struct SourcePlace {
    SourcePlace() = default;
    SourcePlace(std::string fileName, int lineNumber = 0,
                int columnNumber = 0)  // NOLINT: a file is a place
        : file(std::move(fileName)), line(lineNumber), column(columnNumber) {}
    bool operator==(const SourcePlace&) const = default;

    std::string file;  // empty: no file, the command itself
    int line = 0;      // from 1; 0: the file as a whole
    int column = 0;    // from 1; 0: the line as a whole
};

enum class Severity { Error, Warning, Note };

struct Diagnostic {
    Diagnostic() = default;
    Diagnostic(SourcePlace where, Severity level, std::string text)
        : place(std::move(where)), severity(level), message(std::move(text)) {}

    SourcePlace place;
    Severity severity = Severity::Error;
    std::string message;
};

// "FILE:LINE:COLUMN: error: message"; `fallback` stands where there is no file.
std::string FormatDiagnostic(const Diagnostic& diagnostic, std::string_view fallback);
// The formatted diagnostic and a line end on stderr.
void PrintDiagnostic(const Diagnostic& diagnostic, std::string_view fallback);

}  // namespace mkv::kit
