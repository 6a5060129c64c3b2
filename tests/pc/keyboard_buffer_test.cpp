/*
 * Checks the text that a key word turns into, and the order, limit and flushing of the buffer that
 * holds key words until they are read.
 */
#include "pc/keyboard_buffer.h"

#include <gtest/gtest.h>

namespace mkv::pc {
namespace {

TEST(KeyText, OneCharacterOrZeroAndTheScanCode) {
    struct Case {
        KeyWord key;
        std::string want;
    };
    // Keys without a character give a zero and then the scan code as a character, so Up, 0x48,
    // ends in H. These strings need an explicit length because they begin with a zero.
    const Case cases[] = {
        {CharacterKey(13, scan::kEnter), "\r"},
        {CharacterKey(' ', scan::kSpace), " "},
        {CharacterKey(27, scan::kEscape), "\x1b"},
        {ExtendedKey(scan::kUp), std::string("\0H", 2)},
        {ExtendedKey(scan::kDown), std::string("\0P", 2)},
        {ExtendedKey(scan::kLeft), std::string("\0K", 2)},
        {ExtendedKey(scan::kRight), std::string("\0M", 2)},
        {ExtendedKey(scan::kPageUp), std::string("\0I", 2)},
        {ExtendedKey(scan::kPageDown), std::string("\0Q", 2)},
        {{scan::kUp, 0xE0}, std::string("\0H", 2)},  // the grey cursor keys
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.want));
        EXPECT_EQ(KeyText(c.key), c.want);
    }
}

TEST(KeyboardBuffer, KeepsOrderDropsWhenFullAndFlushes) {
    KeyboardBuffer buffer;
    for (int i = 0; i < 20; ++i) buffer.Push(CharacterKey(static_cast<std::uint8_t>('a' + i)));
    // Of the twenty keys 'a' to 't' the first fifteen stay, 'a' to 'o', so a full buffer drops the
    // new key and not the oldest. An empty Pop would give an ascii of 0 here and fail the
    // comparison.
    for (int i = 0; i < 15; ++i) EXPECT_EQ(buffer.Pop().value_or(KeyWord{}).ascii, 'a' + i);
    EXPECT_FALSE(buffer.Pop().has_value());
    buffer.Push(CharacterKey('x'));
    buffer.Flush();
    EXPECT_TRUE(buffer.Empty());
}

}  // namespace
}  // namespace mkv::pc
