/*
 * Converts code page 437 to UTF-8 byte by byte, passing CR and LF through because the code page
 * has glyphs for them too.
 */
#include "host/common/transcript.h"

#include <cstdint>

#include "pc/cp437.h"

namespace mkv::host {

std::string TranscriptText(std::string_view transcript) {
    std::string text;
    for (const char byte : transcript) {
        if (byte == '\r' || byte == '\n') {
            text += byte;
        } else {
            pc::AppendUtf8(text, pc::Cp437ToUnicode(static_cast<std::uint8_t>(byte)));
        }
    }
    return text;
}

}  // namespace mkv::host
