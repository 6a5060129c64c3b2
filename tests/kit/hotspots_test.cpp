// murkvale-kit hotspots: the screen map drawn over the menu frame, looked up by the reader's
// own HotSpotAt, in the terminal and through the raster.

#include <gtest/gtest.h>

#include <string>

#include "kit/hotspots/hot_spot_view.h"
#include "kit_run.h"
#include "support/issue_fixture.h"
#include "support/png_reader.h"
#include "support/temp_dir.h"

namespace mkv::kit {
namespace {

using mkv::testing::TempDir;

// Builds the map that the view is drawn from. A row holds 79 codes, and position 1 stands for
// screen column 2, so screen column 1 has no code at all.
data::ScreenMap StandardMap() {
    data::ScreenMap map;
    for (int row = 1; row <= 50; ++row) {
        for (int position = 1; position <= 79; ++position)
            map.rows[static_cast<std::size_t>(row - 1)] +=
                mkv::testing::StandardMapCode(row, position + 1);
    }
    return map;
}

// Takes row and column from 1, as on the screen. CellOffset counts bytes, two to a cell, so half
// of it is the index; a cell with no value reads as {0, 0}.
pc::TextCell CellOf(const HotSpotView& view, int row, int column) {
    return view.screen[pc::CellOffset(row, column) / 2].value_or(pc::TextCell{0, 0});
}

// Strings the legend's characters together without line breaks. The blanks that pad its columns
// stay in, which is why the phrases searched for below contain long gaps.
std::string LegendText(const HotSpotView& view) {
    std::string text;
    for (const auto& cell : view.legend)
        text += static_cast<char>(cell.value_or(pc::TextCell{}).character);
    return text;
}

TEST(KitHotSpots, EveryHotSpotIsLetteredInTheColourOfItsKind) {
    data::ScreenMap map = StandardMap();
    map.rows[2][9] = 'K';  // a code that does nothing, screen row 3, column 11
    const HotSpotView view = MakeHotSpotView(map);
    struct Case {
        int row;
        int column;
        pc::TextCell want;
    };
    // The colour tells the kind and the letter the spot: E and H share 0x3F, F and G share 0x1F.
    // In an attribute the high digit is the background and the low one the foreground, so A's 0x4F
    // is bright white on red.
    const Case cases[] = {
        {47, 8, {'A', 0x4F}},   {46, 30, {'B', 0x2F}},  {48, 50, {'C', 0x5F}},
        {47, 74, {'D', 0x6F}},  {17, 75, {'E', 0x3F}},  {25, 75, {'F', 0x1F}},
        {33, 75, {'G', 0x1F}},  {41, 75, {'H', 0x3F}},  {3, 11, {'?', 0x5E}},
        {20, 19, {0xB0, 0x78}}, {30, 63, {0xB0, 0x78}},  // the entry list, by position
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "row " << c.row << " column " << c.column);
        EXPECT_EQ(CellOf(view, c.row, c.column), c.want);
    }
    // Column 1 and the cells beside the list keep the frame's own cells: they give insults.
    EXPECT_NE(CellOf(view, 47, 1).character, 'A');
    // Column 18 borders on the list cell checked at column 19 of the same row, so the two together
    // fix the list's left edge.
    EXPECT_NE(CellOf(view, 20, 18).character, 0xB0);
    const std::string legend = LegendText(view);
    EXPECT_NE(legend.find("section 1 (Feature Stories)        next page"), std::string::npos);
    EXPECT_NE(legend.find("previous entry, held: repeats      a line up, held: repeats"),
              std::string::npos);
    EXPECT_NE(legend.find("a code past H, or no letter: nothing, and no insult"),
              std::string::npos);
    EXPECT_NE(legend.find("answers a click with an insult"), std::string::npos);
}

TEST(KitHotSpots, TheCommandShowsItInTheTerminalOrAsAPng) {
    TempDir dir;
    mkv::testing::WriteStandardMap(dir);
    ASSERT_EQ(mkv::testing::RunKit("hotspots . >shown.txt"), 0) << mkv::testing::KitErrors();
    const std::string shown = mkv::testing::Contents("shown.txt");
    // The escape sequence is the terminal's form of attribute 0x4F: blink off, bright white, red
    // background.
    EXPECT_NE(shown.find("\x1b[25;97;41mAAAAAAAAAAAAAAAAA"), std::string::npos);
    ASSERT_EQ(mkv::testing::RunKit("hotspots --png map.png ."), 0) << mkv::testing::KitErrors();
    const auto png = mkv::testing::ReadPng("map.png");
    ASSERT_TRUE(png);
    const raster::Image image = png.value_or(raster::Image{});
    // 720 pixels over 80 columns make nine to a column.
    EXPECT_EQ(image.width, 720);
    EXPECT_GT(image.height, 400);
    // Comes last because both runs above need the map. The failure is then told as the error the
    // reader itself would meet, with exit status 1.
    std::filesystem::remove("MURKVALE.MAP");
    EXPECT_EQ(mkv::testing::RunKit("hotspots ."), 1);
    EXPECT_EQ(mkv::testing::KitErrors(),
              "./MURKVALE.MAP: error: the reader fails on it with "
              "\"File not found\" (53) (murkvale-kit check tells more)\n");
}

}  // namespace
}  // namespace mkv::kit
