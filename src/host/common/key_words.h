#pragma once
// The BIOS key words a PC keyboard gives, for the keys the hosts read: typed characters (US
// layout) and the named keys a window or a page reports by name. Pure.

#include <cstdint>
#include <optional>

#include "pc/keyboard_buffer.h"

namespace mkv::host {

// The key word for a character typed on a PC keyboard: the character and the scan code of its
// key. Controls are the Ctrl combinations.
pc::KeyWord KeyForCharacter(std::uint8_t character);
// The same for a Unicode character; none when code page 437 has no byte for it.
std::optional<pc::KeyWord> KeyForCodePoint(char32_t code);

enum class NamedKey : std::uint8_t {
    kUp,
    kDown,
    kLeft,
    kRight,
    kPageUp,
    kPageDown,
    kHome,
    kEnd,
    kEnter,
    kEscape,
    kBackspace,
    kTab,
};

pc::KeyWord KeyWordFor(NamedKey key);

}  // namespace mkv::host
