// The picture commands as a user runs them: exit codes and what they write.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "art_fixture.h"
#include "kit/art/picture.h"
#include "kit/common/files.h"
#include "kit_run.h"
#include "support/temp_dir.h"

namespace mkv::kit {
namespace {

using mkv::testing::RunKit;

// The runs build on each other: menu_frame.art becomes menu.bin, that becomes menu.art, and map
// and show then read menu.art. Status 2 is a wrong command line, 1 an input that cannot be used.
TEST(KitCommandsTest, ExitCodesAndErrors) {
    mkv::testing::TempDir dir;
    const std::string art = (mkv::testing::ArtDir()).string();
    EXPECT_EQ(RunKit("crunch --help >/dev/null"), 0);
    EXPECT_EQ(RunKit("crunch"), 2);
    EXPECT_EQ(RunKit("bin2art x.bin new.art"), 2);  // a new source needs --name
    EXPECT_EQ(RunKit("crunch missing.art out.bin"), 1);
    // Each run writes stderr.txt anew, so its messages have to be read before the next RunKit.
    EXPECT_NE(ReadInput("stderr.txt")
                  .find("missing.art: error: cannot be read: No such file or directory"),
              std::string::npos);

    EXPECT_EQ(RunKit("crunch " + art + "/button_bar.art bar.img"), 0);
    // The length 4 is given because the bytes hold zeros, at which a plain literal would end. They
    // are two words, low byte first: width 80 and depth 3.
    EXPECT_EQ(ReadInput("bar.img").substr(0, 4), std::string("\x50\0\x03\0", 4));
    EXPECT_EQ(RunKit("art2bin " + art + "/menu_frame.art menu.bin"), 0);
    // 50 rows of 80 cells, two bytes a cell, with no header.
    EXPECT_EQ(ReadInput("menu.bin").size(), 8000u);
    EXPECT_EQ(RunKit("bin2art menu.bin menu.art --name Menu"), 0);
    EXPECT_EQ(RunKit("map menu.art out.map"), 1);  // an imported picture has no hot-spots
    EXPECT_NE(ReadInput("stderr.txt").find("no hot-spot grid"), std::string::npos);
    EXPECT_EQ(RunKit("show menu.art >shown.txt"), 0);
    EXPECT_NE(ReadInput("shown.txt").find("\x1b["), std::string::npos);
}

TEST(KitCommandsTest, MapWarnsOfHotSpotsInTheColumnsNoClickReaches) {
    mkv::testing::TempDir dir;
    std::vector<std::string> glyphs(50, "");
    std::vector<std::string> symbols(50, std::string(80, 'a'));
    std::string hotspots = "hotspots\n";
    for (int row = 1; row <= 50; ++row) {
        std::string cells(80, '.');
        if (row == 3)
            cells.front() = 'A';
        if (row == 4)
            cells.back() = 'B';
        hotspots += cells + "\n";
    }
    // The header takes two lines, the legend two, the glyphs 51, the attributes 51, so the
    // grid's rows start at line 108.
    dir.Write("screen.art", mkv::testing::ArtText(glyphs, symbols, "a = 7 on 0\n") + hotspots);
    EXPECT_EQ(RunKit("map screen.art OUT.MAP"), 0);
    EXPECT_EQ(ReadInput("stderr.txt"),
              "screen.art:110:1: warning: hot-spot in screen column 1 is dropped: the map holds "
              "columns 2 to 80, and no click in column 1 finds a hot-spot\n"
              "screen.art:111:80: warning: no click reaches a hot-spot in screen column 80: the "
              "reader never looks that column up\n");
    // Each row has 79 codes, for columns 2 to 80, and two bytes more.
    EXPECT_EQ(ReadInput("OUT.MAP").size(), 50u * 81u);
}

TEST(KitCommandsTest, Bin2ArtTakesAWindowOfATallerAnsiAndSaysWhatItLeavesOut) {
    mkv::testing::TempDir dir;
    std::string ansi;
    // The foreground runs through 30 to 37 with the row number: row 60 gets 34. The line feed
    // after the last row adds no row, as the error below still counts 60.
    for (int row = 1; row <= 60; ++row)
        ansi += "\x1b[1;3" + std::to_string(row % 8) + "mrow " + std::to_string(row) + "\r\n";
    dir.Write("tall.ans", ansi);
    EXPECT_EQ(RunKit("bin2art tall.ans tall.art --name Tall"), 1);
    EXPECT_EQ(ReadInput("stderr.txt"),
              "tall.ans: error: has 60 rows, more than the screen's 50: take 50 of them with "
              "--rows FIRST-LAST, such as --rows 1-50\n");
    EXPECT_FALSE(std::filesystem::exists("tall.art"));
    EXPECT_EQ(RunKit("bin2art --rows 11-60 tall.ans tall.art --name Tall"), 0);
    const ArtSource source = LoadArtSource("tall.art");
    EXPECT_EQ(source.depth, 50);
    // Rows and columns count from 0 here, so column 4 is the first character after "row ".
    EXPECT_EQ(source.At(0, 4).cell.character, '1');  // "row 11"
    // An XBin of two cells: width 2, height 1, font height 16, and a flag for the palette, whose
    // 48 bytes follow the header. The length 11 keeps the header's zero bytes. The cells are
    // separate literals because a hex escape takes in every hex digit after it, and the c would
    // become part of \x1F.
    dir.Write("plain.xb", std::string("XBIN\x1A\x02\x00\x01\x00\x10\x01", 11) +
                              std::string(48, '\0') + "a\x1F" + "c\x2F");
    EXPECT_EQ(RunKit("bin2art plain.xb plain.art --name Plain"), 0);
    EXPECT_EQ(
        ReadInput("stderr.txt"),
        "plain.xb: note: its palette is left out: the reader shows the VGA's own 16 colours\n");
    // The name is given, so the usage error is for --width: an XBin states its width in its
    // header.
    EXPECT_EQ(RunKit("bin2art --width 40 plain.xb other.art --name Plain"), 2);
}

}  // namespace
}  // namespace mkv::kit
