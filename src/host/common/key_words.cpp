/*
 * Builds key words from typed characters, Unicode code points and named keys. A code point becomes
 * a code page 437 byte first and then goes the way of a typed character. Named keys that have a
 * character, such as Enter, also go through KeyForCharacter, so they give the same word as typing
 * it; the cursor keys are built from a scan code alone.
 */
#include "host/common/key_words.h"

#include <array>
#include <string_view>

#include "pc/cp437.h"

namespace mkv::host {

namespace {

constexpr std::uint8_t kEsc = 0x1B;

// Keys of the US layout from the scan code of the first key in each run.
struct KeyRun {
    // Both strings must match place by place, since a position in either is added to firstScan.
    std::string_view plain;
    std::string_view shifted;
    std::uint8_t firstScan;
};
constexpr std::array<KeyRun, 4> kKeyRuns = {{
    {"1234567890-=", "!@#$%^&*()_+", 0x02},
    {"qwertyuiop[]", "QWERTYUIOP{}", 0x10},
    {"asdfghjkl;'`", "ASDFGHJKL:\"~", 0x1E},
    {"\\zxcvbnm,./", "|ZXCVBNM<>?", 0x2B},
}};

// 'e' and 'E' both stand at 2 in their strings, so each gives 0x10 + 2 = 0x12. A character on none
// of the keys gives 0.
std::uint8_t ScanOfCharacter(char c) {
    for (const KeyRun& run : kKeyRuns) {
        for (const std::string_view keys : {run.plain, run.shifted}) {
            const auto at = keys.find(c);
            if (at != std::string_view::npos)
                return static_cast<std::uint8_t>(run.firstScan + at);
        }
    }
    return 0;
}

}  // namespace

pc::KeyWord KeyForCharacter(std::uint8_t character) {
    // These come before the Ctrl range below, which holds 8, 9, 10 and 13 as well: Enter would
    // otherwise get the scan code of M.
    switch (character) {
        case '\r':
        case '\n':
            return pc::CharacterKey(13, pc::scan::kEnter);
        case ' ':
            return pc::CharacterKey(' ', pc::scan::kSpace);
        case '\t':
            return pc::CharacterKey('\t', 0x0F);
        case 0x08:
        case 0x7F:
            return pc::CharacterKey(0x08, 0x0E);
        case kEsc:
            return pc::CharacterKey(kEsc, pc::scan::kEscape);
        default:
            break;
    }
    // 3 becomes 'c', at place 3 of the last run: scan code 0x2B + 3 = 0x2E.
    if (character >= 1 && character <= 26) {
        return pc::CharacterKey(character, ScanOfCharacter(static_cast<char>('a' + character - 1)));
    }
    if (character < 0x80)
        return pc::CharacterKey(character, ScanOfCharacter(static_cast<char>(character)));
    return pc::CharacterKey(character);
}

std::optional<pc::KeyWord> KeyForCodePoint(char32_t code) {
    const auto byte = pc::UnicodeToCp437(code);
    if (!byte)
        return std::nullopt;
    return KeyForCharacter(*byte);
}

pc::KeyWord KeyWordFor(NamedKey key) {
    switch (key) {
        case NamedKey::kUp:
            return pc::ExtendedKey(pc::scan::kUp);
        case NamedKey::kDown:
            return pc::ExtendedKey(pc::scan::kDown);
        case NamedKey::kLeft:
            return pc::ExtendedKey(pc::scan::kLeft);
        case NamedKey::kRight:
            return pc::ExtendedKey(pc::scan::kRight);
        case NamedKey::kPageUp:
            return pc::ExtendedKey(pc::scan::kPageUp);
        case NamedKey::kPageDown:
            return pc::ExtendedKey(pc::scan::kPageDown);
        case NamedKey::kHome:
            return pc::ExtendedKey(pc::scan::kHome);
        case NamedKey::kEnd:
            return pc::ExtendedKey(pc::scan::kEnd);
        case NamedKey::kEnter:
            return KeyForCharacter('\r');
        case NamedKey::kEscape:
            return KeyForCharacter(kEsc);
        case NamedKey::kBackspace:
            return KeyForCharacter(0x08);
        case NamedKey::kTab:
            // Tab shares the return after the switch, which also gives every path a value.
            break;
    }
    return KeyForCharacter('\t');
}

}  // namespace mkv::host
