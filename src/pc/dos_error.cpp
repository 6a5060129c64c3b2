/*
 * Narrows the DOS error codes to the smaller set of failures the program reports, so several codes
 * can share one failure and the original code cannot be recovered from the result.
 */
#include "pc/dos_error.h"

namespace mkv::pc {

FailureCode FailureFor(DosError error) {
    switch (error) {
        case DosError::FileNotFound:
            return FailureCode::FileNotFound;
        case DosError::PathNotFound:
            return FailureCode::PathNotFound;
        case DosError::AccessDenied:
            return FailureCode::PermissionDenied;
        case DosError::DriveNotReady:
            return FailureCode::DiskNotReady;
        case DosError::DataError:
            return FailureCode::DiskMediaError;
        case DosError::WriteFault:
        case DosError::ReadFault:
            return FailureCode::DeviceIoError;
        case DosError::DiskFull:
            return FailureCode::DiskFull;
        case DosError::NotAFile:
            return FailureCode::PathFileAccessError;
        case DosError::InvalidName:
            return FailureCode::BadFileName;
        // These have no failure of their own; they leave the switch for the general return, as a
        // value outside the enumerators would.
        case DosError::TooManyOpenFiles:
        case DosError::InvalidHandle:
            break;
    }
    return FailureCode::UnprintableError;
}

}  // namespace mkv::pc
