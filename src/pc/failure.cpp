/*
 * Supplies the texts, the throw and the printed location for the program's error. A failure
 * carries its code and source location from the throw; the code is turned into a message and the
 * location into a short hexadecimal string only when asked for.
 */
#include "pc/failure.h"

#include <cstdio>

namespace mkv {

std::string_view FailureText(FailureCode code) {
    switch (code) {
        case FailureCode::IllegalFunctionCall:
            return "Illegal function call";
        case FailureCode::OutOfStringSpace:
            return "Out of string space";
        case FailureCode::FileNotFound:
            return "File not found";
        case FailureCode::DeviceIoError:
            return "Device I/O error";
        case FailureCode::DiskFull:
            return "Disk full";
        case FailureCode::InputPastEndOfFile:
            return "Input past end of file";
        case FailureCode::BadFileName:
            return "Bad file name";
        case FailureCode::PermissionDenied:
            return "Permission denied";
        case FailureCode::DiskNotReady:
            return "Disk not ready";
        case FailureCode::DiskMediaError:
            return "Disk-media error";
        case FailureCode::PathFileAccessError:
            return "Path/File access error";
        case FailureCode::PathNotFound:
            return "Path not found";
        case FailureCode::UnprintableError:
            break;
    }
    return "Unprintable error";
}

const char* Failure::what() const noexcept {
    // data() is a valid C string here only because the texts returned are whole string literals; a
    // text cut from a longer one would lack its terminator.
    return FailureText(code_).data();
}

void Fail(FailureCode code, std::source_location where) {
    throw Failure(code, where);
}

namespace {

// CRC-16/CCITT over the file's base name: the directory it was built in must not matter.
std::uint16_t NameChecksum(std::string_view path) {
    if (auto slash = path.find_last_of('/'); slash != std::string_view::npos) {
        path.remove_prefix(slash + 1);
    }
    std::uint16_t crc = 0xFFFF;
    for (unsigned char c : path) {
        // Each byte enters at the top, then eight shifts follow. For "A" first, 0xFFFF becomes
        // 0xBEFF, and the first shift gives 0x6DDF. An empty name leaves 0xFFFF.
        crc ^= static_cast<std::uint16_t>(c << 8);
        for (int bit = 0; bit < 8; ++bit) {
            crc = static_cast<std::uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
        }
    }
    return crc;
}

}  // namespace

std::string FailingPlace(const std::source_location& where) {
    char text[10];
    std::snprintf(text, sizeof text, "%04X:%04X", NameChecksum(where.file_name()),
                  static_cast<unsigned>(where.line() & 0xFFFF));
    return text;
}

}  // namespace mkv
