#include "pc/dos_names.h"

#include <optional>

#include "pc/cp437.h"

namespace mkv::pc {

namespace {

// Capitals and their small letters, a range at a time: each capital in [first, last] has its
// small letter `delta` above it, or capitals and small letters alternate, the capitals on the
// even codes or on the odd ones.
enum class Pattern { Offset, EvenCapitals, OddCapitals };
struct FoldRange {
    char32_t first;
    char32_t last;
    Pattern pattern;
    char32_t delta;  // for Offset
};
constexpr FoldRange kFoldRanges[] = {
    {U'A', U'Z', Pattern::Offset, 0x20},        {0x00C0, 0x00D6, Pattern::Offset, 0x20},
    {0x00D8, 0x00DE, Pattern::Offset, 0x20},    {0x0100, 0x012F, Pattern::EvenCapitals, 0},
    {0x0132, 0x0137, Pattern::EvenCapitals, 0}, {0x0139, 0x0148, Pattern::OddCapitals, 0},
    {0x014A, 0x0177, Pattern::EvenCapitals, 0}, {0x0179, 0x017E, Pattern::OddCapitals, 0},
    {0x0388, 0x038A, Pattern::Offset, 0x25},    {0x038E, 0x038F, Pattern::Offset, 0x3F},
    {0x0391, 0x03A1, Pattern::Offset, 0x20},    {0x03A3, 0x03AB, Pattern::Offset, 0x20},
    {0x0400, 0x040F, Pattern::Offset, 0x50},    {0x0410, 0x042F, Pattern::Offset, 0x20},
    {0x0460, 0x0481, Pattern::EvenCapitals, 0}, {0x048A, 0x04BF, Pattern::EvenCapitals, 0},
};

struct FoldPair {
    char32_t from;
    char32_t to;
};
constexpr FoldPair kFoldPairs[] = {
    {0x00B5, 0x03BC},  // micro sign: Greek mu
    {0x0178, 0x00FF},  // Y with diaeresis
    {0x017F, U's'},    // long s
    {0x0386, 0x03AC},  // Greek capital alpha with tonos
    {0x038C, 0x03CC},  // Greek capital omicron with tonos
    {0x03C2, 0x03C3},  // final sigma
    {0x1E9E, 0x00DF},  // capital sharp s
};

// The next code point of a UTF-8 name; none when the bytes are no UTF-8.
std::optional<char32_t> NextCodePoint(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    int length = 1;
    char32_t code = lead;
    if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else if (lead >= 0xE0) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xC2 && lead < 0xE0) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0x80) {
        return std::nullopt;
    }
    if (text.size() < static_cast<std::size_t>(length))
        return std::nullopt;
    for (int i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[static_cast<std::size_t>(i)]);
        if ((byte & 0xC0) != 0x80)
            return std::nullopt;
        code = code << 6 | (byte & 0x3F);
    }
    text.remove_prefix(static_cast<std::size_t>(length));
    return code;
}

}  // namespace

bool IsValidDosName(std::string_view name) {
    if (name.empty())
        return false;
    for (unsigned char c : name) {
        if (c < 32 || c == 127)
            return false;
        switch (c) {
            case '<':
            case '>':
            case '|':
            case '"':
            case '*':
            case '?':
            case ':':
                return false;
            default:
                break;
        }
    }
    return true;
}

bool SameNameIgnoringCase(std::string_view hostName, std::string_view dosComponent) {
    for (const char byte : dosComponent) {
        if (hostName.empty())
            return false;
        const auto code = NextCodePoint(hostName);
        if (!code || FoldCase(*code) != FoldCase(Cp437ToUnicode(static_cast<std::uint8_t>(byte)))) {
            return false;
        }
    }
    return hostName.empty();
}

char32_t FoldCase(char32_t code) {
    for (const FoldRange& range : kFoldRanges) {
        if (code < range.first || code > range.last)
            continue;
        switch (range.pattern) {
            case Pattern::Offset:
                return code + range.delta;
            case Pattern::EvenCapitals:
                return code % 2 == 0 ? code + 1 : code;
            case Pattern::OddCapitals:
                return code % 2 == 1 ? code + 1 : code;
        }
    }
    for (const FoldPair& pair : kFoldPairs) {
        if (code == pair.from)
            return pair.to;
    }
    return code;
}

}  // namespace mkv::pc
