// The key words the hosts give for named keys and typed characters.

#include "host/common/key_words.h"

#include <gtest/gtest.h>

namespace mkv::host {
namespace {

TEST(KeyWords, NamedKeys) {
    const struct {
        NamedKey key;
        pc::KeyWord want;
    } cases[] = {
        {NamedKey::kUp, {0x48, 0}},        {NamedKey::kDown, {0x50, 0}},
        {NamedKey::kLeft, {0x4B, 0}},      {NamedKey::kRight, {0x4D, 0}},
        {NamedKey::kPageUp, {0x49, 0}},    {NamedKey::kPageDown, {0x51, 0}},
        {NamedKey::kHome, {0x47, 0}},      {NamedKey::kEnd, {0x4F, 0}},
        {NamedKey::kEnter, {0x1C, 0x0D}},  {NamedKey::kEscape, {0x01, 0x1B}},
        {NamedKey::kBackspace, {0x0E, 8}}, {NamedKey::kTab, {0x0F, 9}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyWordFor(c.key), c.want) << static_cast<int>(c.key);
    }
}

TEST(KeyWords, TypedCharacters) {
    const struct {
        char32_t code;
        std::optional<pc::KeyWord> want;
    } cases[] = {
        {U'a', pc::KeyWord{0x1E, 'a'}},
        {U'A', pc::KeyWord{0x1E, 'A'}},
        {U'1', pc::KeyWord{0x02, '1'}},
        {U'!', pc::KeyWord{0x02, '!'}},
        {U' ', pc::KeyWord{0x39, ' '}},
        {U'/', pc::KeyWord{0x35, '/'}},
        {U'é', pc::KeyWord{0x00, 0x82}},  // code page 437 has it, no US key does
        {U'€', std::nullopt},             // code page 437 has no byte for it
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyForCodePoint(c.code), c.want) << static_cast<std::uint32_t>(c.code);
    }
}

}  // namespace
}  // namespace mkv::host
