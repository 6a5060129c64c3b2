/*
 * Translates SDL's keys, text, buttons and wheel without keeping any state. NamedKeyOf and
 * DriverButtonOf only look a value up and give nothing for one they don't know, while the two
 * Deliver functions type into the sink and return how many keys they typed. Printable characters
 * are left out of NamedKeyOf and go through DeliverText, so a keystroke isn't typed twice.
 */
#include "host/window/sdl_input.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace mkv::host {

namespace {

// A flick of a free-spinning wheel can report dozens of notches in one event; a page's worth
// of lines is as far as one event scrolls.
constexpr int kMaxNotches = 20;

}  // namespace

std::optional<NamedKey> NamedKeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_UP:
            return NamedKey::kUp;
        case SDLK_DOWN:
            return NamedKey::kDown;
        case SDLK_LEFT:
            return NamedKey::kLeft;
        case SDLK_RIGHT:
            return NamedKey::kRight;
        case SDLK_PAGEUP:
            return NamedKey::kPageUp;
        case SDLK_PAGEDOWN:
            return NamedKey::kPageDown;
        case SDLK_HOME:
            return NamedKey::kHome;
        case SDLK_END:
            return NamedKey::kEnd;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return NamedKey::kEnter;
        case SDLK_ESCAPE:
            return NamedKey::kEscape;
        case SDLK_BACKSPACE:
            return NamedKey::kBackspace;
        case SDLK_TAB:
            return NamedKey::kTab;
        default:
            return std::nullopt;
    }
}

// Not a plain subtraction: SDL numbers the middle button 2 and the right one 3, the driver the
// other way round.
std::optional<int> DriverButtonOf(std::uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return std::nullopt;
    }
}

int DeliverText(const char* utf8, pc::InputSink& input) {
    // SDL's own converter, to code points in the machine's byte order.
    constexpr const char* kCodePoints =
        std::endian::native == std::endian::little ? "UTF-32LE" : "UTF-32BE";
    // The added 1 converts the terminator too, and the loop below relies on that zero to stop.
    char* converted = SDL_iconv_string(kCodePoints, "UTF-8", utf8, SDL_strlen(utf8) + 1);
    if (converted == nullptr)
        return 0;
    int keys = 0;
    const auto* codes = reinterpret_cast<const char32_t*>(converted);
    for (std::size_t at = 0; codes[at] != 0; ++at) {
        // A character without a key is skipped, and the rest of the text still goes through.
        if (const auto key = KeyForCodePoint(codes[at])) {
            input.KeyTyped(*key);
            ++keys;
        }
    }
    SDL_free(converted);
    return keys;
}

int DeliverWheel(const SDL_MouseWheelEvent& wheel, pc::InputSink& input) {
    // A flipped wheel reports the opposite sign, so y = 2 becomes -2 and types Down twice.
    const int notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
    const pc::KeyWord key = KeyWordFor(notches > 0 ? NamedKey::kUp : NamedKey::kDown);
    // The sign is dropped before the limit, so -35 gives 20 keys just as 35 does.
    const int count = std::min(std::abs(notches), kMaxNotches);
    for (int i = 0; i < count; ++i) input.KeyTyped(key);
    return count;
}

}  // namespace mkv::host
