/*
 * Converts a text one character at a time and stops at the first one that cannot be held. DosByte
 * chooses the byte or words the reason for refusing, while Utf8ToDosText keeps the position and
 * throws, so a caller gets the whole text or none of it.
 */
#include "kit/text/dos_text.h"

#include <cstdint>
#include <optional>

#include "kit/common/kit_error.h"
#include "kit/common/utf8.h"
#include "pc/cp437.h"

namespace mkv::kit {

namespace {

// The byte for one character, or why there is none.
std::optional<std::uint8_t> DosByte(char32_t code, std::string& problem) {
    if (code == '\t')
        return static_cast<std::uint8_t>(code);
    const auto byte = pc::UnicodeToCp437(code);
    if (!byte) {
        problem =
            CharacterName(code) + (code < 0x20 || code == 0x7F ? " is a control character"
                                                               : " has no code page 437 form");
    } else if (*byte == 10 || *byte == 13 || *byte == 26) {
        // The arrow U+2192, for example, is byte 26, the Ctrl-Z.
        problem = CharacterName(code) + " is byte " + std::to_string(*byte) +
                  ", which a text file cannot hold: it reads as a line end or the end of data";
    } else {
        return byte;
    }
    return std::nullopt;
}

}  // namespace

std::string Utf8ToDosText(std::string_view utf8, const std::string& fileName) {
    std::string bytes;
    int line = 1;
    int column = 1;
    const auto refuse = [&](const std::string& what) {
        throw KitError({fileName, line, column}, what);
    };
    // The column counts characters, not bytes, and moves on after `continue` too; that is why a
    // line end sets it to 0, to make the next character column 1.
    for (std::size_t at = 0; at < utf8.size(); ++column) {
        if (utf8[at] == '\n' || utf8.substr(at, 2) == "\r\n") {
            bytes += "\r\n";
            at += utf8[at] == '\n' ? 1 : 2;
            ++line, column = 0;
            continue;
        }
        if (utf8[at] == '\r')
            refuse("a carriage return without a line feed");
        const Utf8Char decoded = DecodeUtf8Char(utf8.substr(at));
        // A length of 0 would also leave `at` where it is and the loop without an end.
        if (decoded.length == 0)
            refuse("not UTF-8");
        std::string problem;
        if (const auto byte = DosByte(decoded.code, problem)) {
            bytes += static_cast<char>(*byte);
        } else {
            refuse(problem);
        }
        at += decoded.length;
    }
    return bytes;
}

}  // namespace mkv::kit
