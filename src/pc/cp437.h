#pragma once
// Code page 437, the PC's character set, and its Unicode forms.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mkv::pc {

// The glyph a byte shows as; byte 0 shows blank.
char32_t Cp437ToUnicode(std::uint8_t byte);
// The byte whose glyph a code point is; none when code page 437 has no such glyph. Controls
// have no byte: their positions below 32 hold glyphs.
std::optional<std::uint8_t> UnicodeToCp437(char32_t code);
void AppendUtf8(std::string& out, char32_t code);
std::string Cp437ToUtf8(std::string_view bytes);

}  // namespace mkv::pc
