/*
 * Collects diagnostics in the order they are added and keeps running counts, with every addition
 * passing through Add.
 */
#include "kit/check/findings.h"

namespace mkv::kit {

void Findings::Error(SourcePlace place, std::string message) {
    Add({std::move(place), Severity::Error, std::move(message)});
}

void Findings::Warning(SourcePlace place, std::string message) {
    Add({std::move(place), Severity::Warning, std::move(message)});
}

void Findings::Add(Diagnostic diagnostic) {
    if (diagnostic.severity == Severity::Error)
        ++errors_;
    if (diagnostic.severity == Severity::Warning)
        ++warnings_;
    // The severity is read above, before this move; a Note is stored but raises neither count.
    all_.push_back(std::move(diagnostic));
}

}  // namespace mkv::kit
