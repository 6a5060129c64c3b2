/*
 * Checks how the PC's 16 text colours become a terminal's, and how the notice about a terminal
 * that is too small is worded and wrapped.
 */
#include "host/terminal/text_colours.h"

#include <gtest/gtest.h>

#include "host/terminal/size_notice.h"

namespace mkv::host {
namespace {

// The two orders differ by swapping bits 0 and 2, blue and red: 3 becomes 6, and 9 becomes 12 with
// the bright bit kept.
TEST(TextColours, VgaOrderBecomesAnsiOrder) {
    // black blue green cyan red magenta brown grey, then the bright ones
    const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int vga = 0; vga < 16; ++vga) {
        SCOPED_TRACE(vga);
        EXPECT_EQ(AnsiIndexOf(vga), ansi[vga]);
    }
}

TEST(TextColours, TheTruePaletteHasBrown) {
    EXPECT_EQ(VgaRgbOf(6), 0xAA5500u);
    EXPECT_EQ(VgaRgbOf(8), 0x555555u);
    EXPECT_EQ(VgaRgbOf(15), 0xFFFFFFu);
    // Below 8, direct-colour entries would pick the terminal's own colours.
    EXPECT_GE(DirectColourNumber(0), 8);
    EXPECT_EQ(DirectColourNumber(1), 0x0000AA);
}

// The name up to its hyphen is kept and "direct" follows it; a type that is already direct gives
// nothing to switch to.
TEST(TextColours, DirectColourTypeOnlyWhenTheTerminalSaysSo) {
    EXPECT_EQ(DirectColourType("xterm-256color", "truecolor"), "xterm-direct");
    EXPECT_EQ(DirectColourType("tmux-256color", "24bit"), "tmux-direct");
    EXPECT_EQ(DirectColourType("xterm-256color", ""), std::nullopt);
    EXPECT_EQ(DirectColourType("xterm-direct", "truecolor"), std::nullopt);
}

TEST(SizeNotice, NamesBothSizesAndFitsTheWidth) {
    EXPECT_EQ(SizeNotice(80, 24, 80),
              "MURKVALE needs a terminal of 80 x 50; this one is 80 x 24. Enlarge it, or press\n"
              "Esc to quit.");
    const std::string narrow = SizeNotice(30, 10, 30);
    // On the last line `end` is npos, so substr runs to the end of the text and the loop then
    // stops.
    for (std::size_t start = 0, end = 0; end != std::string::npos; start = end + 1) {
        end = narrow.find('\n', start);
        EXPECT_LE(narrow.substr(start, end - start).size(), 30u) << narrow;
    }
    EXPECT_NE(narrow.find("30 x 10"), std::string::npos);
}

}  // namespace
}  // namespace mkv::host
