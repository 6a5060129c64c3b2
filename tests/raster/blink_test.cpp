// The blink phase: 16 frames on, 16 off at 60 Hz; its edges fall where the phase flips.

#include "raster/blink.h"

#include <gtest/gtest.h>

namespace mkv::raster {
namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;

// The cases lie on both sides of the flips at 266.67, 533.33 and exactly 800 ms. Thirty hours are
// 6,480,000 frames, or 202,500 full rounds of 32, so a visible phase starts there.
TEST(BlinkTest, PhasesOfSixteenFrames) {
    const struct {
        nanoseconds at;
        bool visible;
    } cases[] = {
        {milliseconds(0), true},    {milliseconds(266), true},      {milliseconds(267), false},
        {milliseconds(533), false}, {milliseconds(534), true},      {milliseconds(799), true},
        {milliseconds(800), false}, {std::chrono::hours(30), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BlinkVisibleAt(c.at), c.visible) << c.at.count();
    }
}

TEST(BlinkTest, TheNextEdgeFlipsThePhase) {
    for (const nanoseconds t : {nanoseconds(0), nanoseconds(266'666'666), nanoseconds(266'666'667),
                                nanoseconds(400'000'000), nanoseconds(123'456'789'012)}) {
        const nanoseconds edge = NextBlinkEdge(t);
        SCOPED_TRACE(t.count());
        EXPECT_GT(edge, t);
        // Sixteen frames last 266,666,666.67 ns; an edge is rounded up to a whole nanosecond,
        // hence the 667.
        EXPECT_LE(edge - t, nanoseconds(266'666'667));
        EXPECT_NE(BlinkVisibleAt(edge), BlinkVisibleAt(t));
        // The old phase must hold until one nanosecond before the edge, so an edge reported late
        // fails here.
        EXPECT_EQ(BlinkVisibleAt(edge - nanoseconds(1)), BlinkVisibleAt(t));
    }
    EXPECT_EQ(NextBlinkEdge(nanoseconds(0)), nanoseconds(266'666'667));
}

TEST(BlinkTest, OnlyBit7Blinks) {
    pc::VideoBytes cells{};
    cells[1] = 0x7F;
    cells[2] = 0x80;  // a character byte, not an attribute
    EXPECT_FALSE(AnyCellBlinks(cells));
    // Offset 7999 is odd, the attribute of the last cell, so the scan has to reach the end.
    cells[7999] = 0x80;
    EXPECT_TRUE(AnyCellBlinks(cells));
}

}  // namespace
}  // namespace mkv::raster
