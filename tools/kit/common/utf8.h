#pragma once
// The kit's one UTF-8 decoder, strict: no overlong forms, no surrogates, nothing past
// U+10FFFF, no sequence cut short.

#include <cstddef>
#include <string>
#include <string_view>

namespace mkv::kit {

struct Utf8Char {
    char32_t code = 0;
    std::size_t length = 0;  // bytes taken; 0: the text does not start with UTF-8
};

// The character at the start of `text`, which must not be empty.
Utf8Char DecodeUtf8Char(std::string_view text);
// Every character; false, with `out` cut at the fault, when some bytes are no UTF-8.
bool DecodeUtf8(std::string_view text, std::u32string& out);
// The text after a byte-order mark at its start; the text itself when it has none.
std::string_view WithoutByteOrderMark(std::string_view text);
// "U+20AC '€'"; a character that shows nothing (a control, a zero-width space) by its
// number alone.
std::string CharacterName(char32_t code);

}  // namespace mkv::kit
