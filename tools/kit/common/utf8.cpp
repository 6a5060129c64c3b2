/*
 * Decodes UTF-8 one character at a time and names characters for messages. A length of 0 is the
 * sign of a fault, on which DecodeUtf8 stops, keeping the characters before it.
 */
#include "kit/common/utf8.h"

#include <cstdint>
#include <cstdio>

#include "pc/cp437.h"

namespace mkv::kit {

Utf8Char DecodeUtf8Char(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length = 0;
    char32_t code = 0;
    char32_t smallest = 0;
    // The high bits of the lead byte give the length, the low bits start the code, and smallest is
    // the lowest code that needs that length.
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, smallest = 0x10000;
    } else {
        return {};
    }
    if (text.size() < length)
        return {};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return {};
        // Each following byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        code = (code << 6) | (byte(i) & 0x3F);
    }
    // The code can be judged only once complete: C0 80 yields 0, which is below 0x80 and so
    // overlong.
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {};
    return {code, length};
}

bool DecodeUtf8(std::string_view text, std::u32string& out) {
    out.clear();
    while (!text.empty()) {
        const Utf8Char decoded = DecodeUtf8Char(text);
        if (decoded.length == 0)
            return false;
        out += decoded.code;
        text.remove_prefix(decoded.length);
    }
    return true;
}

std::string_view WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    if (text.starts_with(kMark))
        text.remove_prefix(kMark.size());
    return text;
}

namespace {

// Characters that show nothing: quoted, they would leave the message with an empty pair of
// quotes.
bool ShowsNothing(char32_t code) {
    return code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0) || code == 0xAD ||
           (code >= 0x200B && code <= 0x200F) || (code >= 0x2028 && code <= 0x202E) ||
           (code >= 0x2060 && code <= 0x2064) || code == 0xFEFF;
}

}  // namespace

std::string CharacterName(char32_t code) {
    char name[16];
    // At least four digits, more when needed: U+0009, U+1F600.
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
    std::string text = name;
    if (code == 0xFEFF) {
        text += " (a byte-order mark, which only the first character of a file may be)";
    } else if (!ShowsNothing(code)) {
        text += " '";
        pc::AppendUtf8(text, code);
        text += "'";
    }
    return text;
}

}  // namespace mkv::kit
