#include "host/web/browser_input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "host/common/key_words.h"

namespace mkv::host {

namespace {

struct NamedBrowserKey {
    std::string_view name;
    NamedKey key;
};
constexpr std::array<NamedBrowserKey, 12> kNamedKeys = {{
    {"ArrowUp", NamedKey::kUp},
    {"ArrowDown", NamedKey::kDown},
    {"ArrowLeft", NamedKey::kLeft},
    {"ArrowRight", NamedKey::kRight},
    {"PageUp", NamedKey::kPageUp},
    {"PageDown", NamedKey::kPageDown},
    {"Home", NamedKey::kHome},
    {"End", NamedKey::kEnd},
    {"Enter", NamedKey::kEnter},
    {"Escape", NamedKey::kEscape},
    {"Backspace", NamedKey::kBackspace},
    {"Tab", NamedKey::kTab},
}};

// A browser scrolls about 100 pixels for a notch of a mouse wheel, or 3 lines.
constexpr double kPixelsPerNotch = 100;
constexpr double kPixelsPerLine = kPixelsPerNotch / 3;
constexpr double kPixelsPerPage = 20 * kPixelsPerNotch;
// A flick of a free-spinning wheel can report dozens of notches at once; a page's worth of
// lines is as far as one event scrolls.
constexpr int kMaxNotches = 20;

// The one code point a UTF-8 string holds; none for anything else.
std::optional<char32_t> OnlyCodePoint(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    const auto lead = static_cast<std::uint8_t>(text.front());
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (text.size() != length || (lead >= 0x80 && lead < 0xC2) || lead > 0xF4)
        return std::nullopt;
    if (length == 1)
        return lead;
    char32_t code = lead & (0x7F >> length);
    for (std::size_t at = 1; at < length; ++at) {
        const auto next = static_cast<std::uint8_t>(text[at]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        code = code << 6 | (next & 0x3F);
    }
    return code;
}

}  // namespace

std::optional<pc::KeyWord> KeyOfBrowserKey(std::string_view key) {
    for (const NamedBrowserKey& named : kNamedKeys) {
        if (named.name == key)
            return KeyWordFor(named.key);
    }
    const auto code = OnlyCodePoint(key);
    // Controls have names of their own; a character below space is none a key types.
    if (!code || *code < 0x20)
        return std::nullopt;
    return KeyForCodePoint(*code);
}

std::optional<int> DriverButtonOfBrowser(int button) {
    switch (button) {
        case 0:
            return 0;
        case 1:
            return 2;
        case 2:
            return 1;
        default:
            return std::nullopt;
    }
}

DriverPoint CanvasPointToDriver(int x, int y, int shownWidth, int shownHeight) {
    PicturePlace place;
    place.width = std::max(1, shownWidth);
    place.height = std::max(1, shownHeight);
    return DriverPosition(place, x, y);
}

int WheelNotches::Add(double delta, Unit unit) {
    const double perUnit = unit == Unit::kLine   ? kPixelsPerLine
                           : unit == Unit::kPage ? kPixelsPerPage
                                                 : 1.0;
    const double pixels = delta * perUnit;
    // A turn the other way starts afresh.
    if ((pixels > 0 && pendingPixels_ < 0) || (pixels < 0 && pendingPixels_ > 0))
        pendingPixels_ = 0;
    pendingPixels_ += pixels;
    const double whole = std::trunc(pendingPixels_ / kPixelsPerNotch);
    pendingPixels_ -= whole * kPixelsPerNotch;
    return static_cast<int>(std::clamp(whole, double{-kMaxNotches}, double{kMaxNotches}));
}

}  // namespace mkv::host
