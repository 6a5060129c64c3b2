// SDL's text and wheel events as the PC's keys.

#include "host/window/sdl_input.h"

#include <gtest/gtest.h>

#include "host/recording_input.h"

namespace mkv::host {
namespace {

// The result counts the keys delivered, not bytes or characters: the euro sign has no place in
// code page 437 and passes without an event. The é arrives as its code page byte 82 with scan code
// 0.
TEST(SdlInput, TextBecomesKeysOfCodePage437) {
    testing::RecordingInput input;
    EXPECT_EQ(DeliverText("a\xC3\xA9\xE2\x82\xAC ", input), 3);  // a, é, (no €), space
    EXPECT_EQ(input.events, "key 1E:61\nkey 00:82\nkey 39:20\n");
}

TEST(SdlInput, WheelNotchesBecomeUpAndDown) {
    const struct {
        int y;
        std::uint32_t direction;
        const char* want;
    } cases[] = {
        {1, SDL_MOUSEWHEEL_NORMAL, "key 48:00\n"},
        {-2, SDL_MOUSEWHEEL_NORMAL, "key 50:00\nkey 50:00\n"},
        {1, SDL_MOUSEWHEEL_FLIPPED, "key 50:00\n"},
        {0, SDL_MOUSEWHEEL_NORMAL, ""},  // a sideways scroll
    };
    for (const auto& c : cases) {
        testing::RecordingInput input;
        SDL_MouseWheelEvent wheel{};
        wheel.y = c.y;
        wheel.direction = c.direction;
        DeliverWheel(wheel, input);
        EXPECT_EQ(input.events, c.want) << c.y;
    }
    // One event of 500 notches is cut to 20 keys.
    testing::RecordingInput input;
    SDL_MouseWheelEvent flick{};
    flick.y = 500;
    EXPECT_EQ(DeliverWheel(flick, input), 20);
}

// SDL numbers left, middle and right 1, 2 and 3, but the driver puts right before middle, so
// subtracting one would swap those two.
TEST(SdlInput, Buttons) {
    EXPECT_EQ(DriverButtonOf(SDL_BUTTON_LEFT), 0);
    EXPECT_EQ(DriverButtonOf(SDL_BUTTON_RIGHT), 1);
    EXPECT_EQ(DriverButtonOf(SDL_BUTTON_MIDDLE), 2);
    EXPECT_EQ(DriverButtonOf(SDL_BUTTON_X1), std::nullopt);
}

}  // namespace
}  // namespace mkv::host
