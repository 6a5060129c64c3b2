// The picture commands as a user runs them: exit codes and what they write.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "art_fixture.h"
#include "kit/art/kit_error.h"
#include "support/temp_dir.h"

namespace mkv::kit {
namespace {

int Kit(const std::string& arguments) {
    const std::string command = std::string(MKV_KIT) + " " + arguments + " 2>err.txt";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(KitCommandsTest, ExitCodesAndErrors) {
    mkv::testing::TempDir dir;
    const std::string art = (mkv::testing::ArtDir()).string();
    EXPECT_EQ(Kit("crunch --help >/dev/null"), 0);
    EXPECT_EQ(Kit("crunch"), 2);
    EXPECT_EQ(Kit("bin2art x.bin new.art"), 2);  // a new source needs --name
    EXPECT_EQ(Kit("crunch missing.art out.bin"), 1);
    EXPECT_NE(ReadWholeFile("err.txt").find("missing.art: cannot open"), std::string::npos);

    EXPECT_EQ(Kit("crunch " + art + "/button_bar.art bar.img"), 0);
    EXPECT_EQ(ReadWholeFile("bar.img").substr(0, 4), std::string("\x50\0\x03\0", 4));
    EXPECT_EQ(Kit("art2bin " + art + "/menu_frame.art menu.bin"), 0);
    EXPECT_EQ(ReadWholeFile("menu.bin").size(), 8000u);
    EXPECT_EQ(Kit("bin2art menu.bin menu.art --name Menu"), 0);
    EXPECT_EQ(Kit("map menu.art out.map"), 1);  // an imported picture has no hot-spots
    EXPECT_NE(ReadWholeFile("err.txt").find("no hot-spot grid"), std::string::npos);
    EXPECT_EQ(Kit("show menu.art >shown.txt"), 0);
    EXPECT_NE(ReadWholeFile("shown.txt").find("\x1b["), std::string::npos);
}

}  // namespace
}  // namespace mkv::kit
