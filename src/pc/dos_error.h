#pragma once
// DOS error codes stay inside the PC: services answer with a value or a code, as DOS answers
// with the carry flag and AX; the program turns a code into its one Failure with OrFail.

#include <cstdint>
#include <source_location>
#include <utility>
#include <variant>

#include "pc/failure.h"

namespace mkv::pc {

// Extended error codes of DOS (int 21h function 59h) that the file services can give.
enum class DosError : std::uint16_t {
    FileNotFound = 2,
    PathNotFound = 3,
    TooManyOpenFiles = 4,
    AccessDenied = 5,
    InvalidHandle = 6,
    DriveNotReady = 21,
    DataError = 23,  // a damaged medium
    WriteFault = 29,
    ReadFault = 30,
    DiskFull = 39,
    NotAFile = 80,  // the name exists, but as a directory or a device
    InvalidName = 123,
};

// The failure the program reports for a DOS error.
FailureCode FailureFor(DosError error);

struct Done {};

template <typename T>
class [[nodiscard]] DosResult {
  public:
    DosResult(T value) : state_(std::move(value)) {}  // NOLINT: a result is made from its value
    DosResult(DosError error) : state_(error) {}      // NOLINT: or from its error
    bool Ok() const { return std::holds_alternative<T>(state_); }
    const T& Value() const { return std::get<T>(state_); }
    T& Value() { return std::get<T>(state_); }
    DosError Error() const { return std::get<DosError>(state_); }

  private:
    std::variant<T, DosError> state_;
};

template <typename T>
T OrFail(DosResult<T> result, std::source_location where = std::source_location::current()) {
    if (!result.Ok())
        Fail(FailureFor(result.Error()), where);
    return std::move(result.Value());
}

}  // namespace mkv::pc
