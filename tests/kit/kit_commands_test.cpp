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

}  // namespace
}  // namespace mkv::kit
