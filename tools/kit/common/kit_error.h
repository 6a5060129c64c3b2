#pragma once
// The kit's two errors. KitError: input the command cannot use, exit status 1; its place
// names the file, and the line and column where there are some. UsageError: a command line
// the command cannot take, exit status 2.

#include <stdexcept>
#include <string>

#include "kit/common/diagnostic.h"

namespace mkv::kit {

class KitError : public std::runtime_error {
  public:
    KitError(SourcePlace place, const std::string& message)
        : std::runtime_error(message), place_(std::move(place)) {}
    const SourcePlace& Place() const { return place_; }

  private:
    SourcePlace place_;
};

// The error as the kit prints it: "FILE:LINE:COLUMN: error: message".
inline std::string Describe(const KitError& error) {
    return FormatDiagnostic({error.Place(), Severity::Error, error.what()}, "murkvale-kit");
}

class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace mkv::kit
