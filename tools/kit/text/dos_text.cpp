#include "kit/text/dos_text.h"

#include <cstdint>
#include <cstdio>
#include <optional>

#include "pc/cp437.h"

namespace mkv::kit {

namespace {

struct Decoded {
    char32_t code = 0;
    std::size_t length = 0;  // 0: not UTF-8
};

// One UTF-8 sequence, strictly: no overlong forms, no surrogates, nothing past U+10FFFF.
Decoded DecodeUtf8(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length = 0;
    char32_t code = 0;
    char32_t smallest = 0;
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
        code = (code << 6) | (byte(i) & 0x3F);
    }
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {};
    return {code, length};
}

std::string CodeName(char32_t code) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
    std::string text = name;
    if (code >= 0x20 && code != 0x7F) {
        text += " '";
        pc::AppendUtf8(text, code);
        text += "'";
    }
    return text;
}

// The byte for one character, or why there is none.
std::optional<std::uint8_t> DosByte(char32_t code, std::string& problem) {
    if (code == '\t')
        return static_cast<std::uint8_t>(code);
    const auto byte = pc::UnicodeToCp437(code);
    if (!byte) {
        problem = CodeName(code) + (code < 0x20 || code == 0x7F ? " is a control character"
                                                                : " has no code page 437 form");
    } else if (*byte == 10 || *byte == 13 || *byte == 26) {
        problem = CodeName(code) + " is byte " + std::to_string(*byte) +
                  ", which a text file cannot hold: it reads as a line end or the end of data";
    } else {
        return byte;
    }
    return std::nullopt;
}

}  // namespace

DosText Utf8ToDosText(std::string_view utf8) {
    DosText out;
    std::size_t line = 1;
    std::size_t column = 1;
    const auto refuse = [&](const std::string& what) {
        out.bytes.clear();
        out.problem =
            "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
        return out;
    };
    for (std::size_t at = 0; at < utf8.size(); ++column) {
        if (utf8[at] == '\n' || utf8.substr(at, 2) == "\r\n") {
            out.bytes += "\r\n";
            at += utf8[at] == '\n' ? 1 : 2;
            ++line, column = 0;
            continue;
        }
        if (utf8[at] == '\r')
            return refuse("a carriage return without a line feed");
        const Decoded decoded = DecodeUtf8(utf8.substr(at));
        if (decoded.length == 0)
            return refuse("not UTF-8");
        std::string problem;
        const auto byte = DosByte(decoded.code, problem);
        if (!byte)
            return refuse(problem);
        out.bytes += static_cast<char>(*byte);
        at += decoded.length;
    }
    return out;
}

}  // namespace mkv::kit
