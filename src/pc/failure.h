#pragma once
// The one error the program throws. A failing operation anywhere ends the program through
// the failure report; the entry is the only place that catches it.

#include <cstdint>
#include <exception>
#include <source_location>
#include <string>
#include <string_view>

namespace mkv {

enum class FailureCode : std::uint8_t {
    IllegalFunctionCall = 5,
    OutOfStringSpace = 14,
    FileNotFound = 53,
    DeviceIoError = 57,
    DiskFull = 61,
    InputPastEndOfFile = 62,
    BadFileName = 64,
    PermissionDenied = 70,
    DiskNotReady = 71,
    DiskMediaError = 72,
    PathFileAccessError = 75,
    PathNotFound = 76,
    UnprintableError = 255,
};

// The report's message for a code: "File not found", ...; "Unprintable error" for any code
// without a text of its own.
std::string_view FailureText(FailureCode code);

class Failure : public std::exception {
  public:
    Failure(FailureCode code, std::source_location where) : code_(code), where_(where) {}
    FailureCode Code() const { return code_; }
    const std::source_location& Where() const { return where_; }
    const char* what() const noexcept override;

  private:
    FailureCode code_;
    std::source_location where_;
};

[[noreturn]] void Fail(FailureCode code,
                       std::source_location where = std::source_location::current());

// The failing place as the report prints it, "HHHH:HHHH": a checksum of the source file's
// name, then the line. Stable from build to build, so a report can be traced to its throw.
std::string FailingPlace(const std::source_location& where);

}  // namespace mkv
