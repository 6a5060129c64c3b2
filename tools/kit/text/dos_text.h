#pragma once
// UTF-8 text as the DOS files hold it: code page 437 bytes, CR LF line ends.

#include <string>
#include <string_view>

namespace mkv::kit {

struct DosText {
    std::string bytes;
    // Empty when the text converted; else what stopped it, with its line and column.
    std::string problem;
};

// Tabs pass through; LF and CR LF become CR LF. Refused: bytes that are no UTF-8, characters
// that code page 437 lacks, other control characters, and the glyphs of bytes 10, 13 and 26,
// which a reader of the file would take for line ends and the end of the data.
DosText Utf8ToDosText(std::string_view utf8);

}  // namespace mkv::kit
