/*
 * Checks the layout arithmetic on plain numbers, without a machine or a screen: rounding, the
 * column of a centred caption and the row of the scroll marker.
 */
#include "screen/layout.h"

#include <gtest/gtest.h>

namespace mkv::screen {
namespace {

TEST(Layout, RoundHalfEven) {
    EXPECT_EQ(RoundHalfEven(32.5), 32);
    EXPECT_EQ(RoundHalfEven(33.5), 34);
    EXPECT_EQ(RoundHalfEven(25.5), 26);
    EXPECT_EQ(RoundHalfEven(24.4999), 24);
    EXPECT_EQ(RoundHalfEven(0.5), 0);
}

TEST(Layout, CaptionColumns) {
    struct Case {
        std::size_t length;
        int column;
    };
    // Odd lengths leave a half: 15 gives (80 - 15) / 2 = 32.5, rounded to 32, and 29 gives 25.5,
    // rounded to 26. Captions too long to centre start at column 1.
    const Case cases[] = {{15, 32}, {16, 32}, {29, 26}, {31, 24}, {0, 40},
                          {78, 1},  {79, 1},  {80, 1},  {200, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        EXPECT_EQ(CentreColumn(c.length), c.column);
    }
}

TEST(Layout, MarkerRows) {
    struct Case {
        std::int32_t topLine, lineCount;
        int row;
    };
    const Case cases[] = {{1, 19, 23},   {1, 5, 23},     {1, 20, 25}, {1, 100, 22},
                          {81, 100, 36}, {117, 136, 37}, {1, 45, 22}, {1, 136, 22}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.topLine << " of " << c.lineCount);
        EXPECT_EQ(MarkerRow(c.topLine, c.lineCount), c.row);
    }
}

}  // namespace
}  // namespace mkv::screen
