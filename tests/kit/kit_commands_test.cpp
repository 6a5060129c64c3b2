// The picture commands as a user runs them: exit codes and what they write.

#include <gtest/gtest.h>

#include <string>

#include "art_fixture.h"
#include "kit/common/files.h"
#include "kit_run.h"
#include "support/temp_dir.h"

namespace mkv::kit {
namespace {

using mkv::testing::RunKit;

TEST(KitCommandsTest, ExitCodesAndErrors) {
    mkv::testing::TempDir dir;
    const std::string art = (mkv::testing::ArtDir()).string();
    EXPECT_EQ(RunKit("crunch --help >/dev/null"), 0);
    EXPECT_EQ(RunKit("crunch"), 2);
    EXPECT_EQ(RunKit("bin2art x.bin new.art"), 2);  // a new source needs --name
    EXPECT_EQ(RunKit("crunch missing.art out.bin"), 1);
    EXPECT_NE(ReadInput("stderr.txt")
                  .find("missing.art: error: cannot be read: No such file or directory"),
              std::string::npos);

    EXPECT_EQ(RunKit("crunch " + art + "/button_bar.art bar.img"), 0);
    EXPECT_EQ(ReadInput("bar.img").substr(0, 4), std::string("\x50\0\x03\0", 4));
    EXPECT_EQ(RunKit("art2bin " + art + "/menu_frame.art menu.bin"), 0);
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
    EXPECT_EQ(ReadInput("OUT.MAP").size(), 50u * 81u);
}

}  // namespace
}  // namespace mkv::kit
