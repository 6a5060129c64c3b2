// A page's keys, buttons, canvas points and wheel as the PC's.

#include "host/web/browser_input.h"

#include <gtest/gtest.h>

namespace mkv::host {
namespace {

TEST(BrowserInput, KeysByTheNamesBrowsersGiveThem) {
    const struct {
        const char* key;
        std::optional<pc::KeyWord> want;
    } cases[] = {
        {"ArrowUp", pc::KeyWord{0x48, 0}},
        {"ArrowDown", pc::KeyWord{0x50, 0}},
        {"ArrowLeft", pc::KeyWord{0x4B, 0}},
        {"ArrowRight", pc::KeyWord{0x4D, 0}},
        {"PageUp", pc::KeyWord{0x49, 0}},
        {"PageDown", pc::KeyWord{0x51, 0}},
        {"Home", pc::KeyWord{0x47, 0}},
        {"End", pc::KeyWord{0x4F, 0}},
        {"Enter", pc::KeyWord{0x1C, 0x0D}},
        {"Escape", pc::KeyWord{0x01, 0x1B}},
        {"Backspace", pc::KeyWord{0x0E, 0x08}},
        {"Tab", pc::KeyWord{0x0F, 0x09}},
        {" ", pc::KeyWord{0x39, ' '}},
        {"q", pc::KeyWord{0x10, 'q'}},
        {"Q", pc::KeyWord{0x10, 'Q'}},
        {"\xC3\xA9", pc::KeyWord{0x00, 0x82}},      // é: code page 437 has it
        {"\xE2\x96\x91", pc::KeyWord{0x00, 0xB0}},  // ░, three bytes
        {"\xE2\x82\xAC", std::nullopt},             // €: code page 437 has none
        {"\xF0\x9F\x98\x80", std::nullopt},         // an emoji, four bytes
        {"Shift", std::nullopt},
        {"F1", std::nullopt},
        {"Dead", std::nullopt},
        {"", std::nullopt},
        {"\x1B", std::nullopt},      // a control is no key a browser names so
        {"ab", std::nullopt},        // two characters
        {"\xC3", std::nullopt},      // cut short
        {"\xC0\xAF", std::nullopt},  // overlong
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyOfBrowserKey(c.key), c.want) << c.key;
    }
}

TEST(BrowserInput, ButtonsAsTheDriverNumbersThem) {
    EXPECT_EQ(DriverButtonOfBrowser(0), 0);  // main: left
    EXPECT_EQ(DriverButtonOfBrowser(1), 2);  // auxiliary: middle
    EXPECT_EQ(DriverButtonOfBrowser(2), 1);  // secondary: right
    EXPECT_EQ(DriverButtonOfBrowser(3), std::nullopt);
    EXPECT_EQ(DriverButtonOfBrowser(-1), std::nullopt);
}

TEST(BrowserInput, CanvasPointsAsDriverUnits) {
    const struct {
        int x, y, width, height;
        DriverPoint want;
    } cases[] = {
        {0, 0, 720, 540, {0, 0}},
        {719, 539, 720, 540, {639, 399}},
        {9 * 79, 540 - 1, 720, 540, {632, 399}},  // the last column's first pixel, the last line
        {4, 10, 720, 540, {3, 7}},  // the stretch spreads 400 lines over 540: line 8 begins
        {4, 11, 720, 540, {3, 8}},  // at 10.8
        {1440 - 1, 800 - 1, 1440, 800, {639, 399}},  // scale 2
        {-30, 900, 720, 400, {0, 399}},              // outside: the nearest edge
        {5, 5, 0, 0, {0, 0}},                        // a canvas not laid out yet
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CanvasPointToDriver(c.x, c.y, c.width, c.height), c.want)
            << c.x << "," << c.y << " on " << c.width << "x" << c.height;
    }
}

TEST(BrowserInput, WheelDeltasAddUpToNotches) {
    using Unit = WheelNotches::Unit;
    WheelNotches wheel;
    EXPECT_EQ(wheel.Add(100, Unit::kPixel), 1);    // a mouse's notch
    EXPECT_EQ(wheel.Add(-100, Unit::kPixel), -1);  // and back up
    // A touchpad's small deltas, a notch once they add up to one.
    EXPECT_EQ(wheel.Add(40, Unit::kPixel), 0);
    EXPECT_EQ(wheel.Add(40, Unit::kPixel), 0);
    EXPECT_EQ(wheel.Add(40, Unit::kPixel), 1);
    // Turning the other way drops what was left over.
    EXPECT_EQ(wheel.Add(-99, Unit::kPixel), 0);
    EXPECT_EQ(wheel.Add(-1, Unit::kPixel), -1);
    EXPECT_EQ(wheel.Add(3, Unit::kLine), 1);
    EXPECT_EQ(wheel.Add(6, Unit::kLine), 2);
    // A page, or a flick, scrolls at most a page's worth of lines.
    EXPECT_EQ(wheel.Add(1, Unit::kPage), 20);
    EXPECT_EQ(wheel.Add(-50000, Unit::kPixel), -20);
}

}  // namespace
}  // namespace mkv::host
