// snap and show --png as an author runs them: the pictures are the raster of the screens the
// reader shows on the scripted PC, and of the pictures as the reader draws them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/main_loop.h"
#include "app/program.h"
#include "host/scripted/scripted_host.h"
#include "kit_run.h"
#include "raster/scale.h"
#include "support/png_reader.h"
#include "support/same_image.h"
#include "support/temp_dir.h"

namespace {

using mkv::testing::KitErrors;
using mkv::testing::ReadPng;
using mkv::testing::RunKit;
using mkv::testing::SameImage;
using mkv::testing::TempDir;
namespace fs = std::filesystem;
namespace raster = mkv::raster;

const std::string kIssue = MKV_ISSUE_DIR;

// The screen the reader shows on the sample issue once the script is used up, drawn by the
// raster with the cursor given.
raster::Image Expected(const std::function<void(mkv::host::ScriptedHost&)>& script, int scale,
                       bool aspect, std::optional<mkv::pc::CellPosition> cursor = {}) {
    const fs::path here = fs::current_path();
    fs::current_path(kIssue);
    mkv::host::ScriptedHost host;
    script(host);
    mkv::pc::Machine machine(host);
    mkv::app::Program program(machine);
    try {
        mkv::app::StartReader(program);
        mkv::app::RunMainLoop(program);
    } catch (const mkv::host::ScriptEnded&) {
    }
    fs::current_path(here);
    return raster::Scale(raster::Rasterize(host.PresentedCells(), {true, cursor}), scale, aspect);
}

TEST(SnapCommand, TheScreenAfterTheStepsThroughTheRaster) {
    TempDir dir;
    ASSERT_EQ(RunKit("snap " + kIssue + " setup.png"), 0) << KitErrors();
    EXPECT_TRUE(SameImage(ReadPng("setup.png"), Expected([](auto&) {}, 1, false)));

    ASSERT_EQ(
        RunKit("snap " + kIssue + " menu.png --steps 'key:Enter key:Down' --scale 2 --aspect"), 0)
        << KitErrors();
    const auto menu = Expected(
        [](mkv::host::ScriptedHost& host) {
            host.Key(mkv::pc::CharacterKey(13, 0x1C)).Key(mkv::pc::ExtendedKey(0x50));
        },
        2, true);
    EXPECT_EQ(menu.width, 1440);
    EXPECT_EQ(menu.height, 1080);
    EXPECT_TRUE(SameImage(ReadPng("menu.png"), menu));

    // A click on a cell with no hot-spot: the insult has slid in by the clock, and the cursor
    // is drawn where asked.
    ASSERT_EQ(RunKit("snap " + kIssue +
                     " insult.png --steps 'key:Enter click:40,5 wait:1' "
                     "--cursor 40,5"),
              0)
        << KitErrors();
    EXPECT_TRUE(SameImage(ReadPng("insult.png"), Expected(
                                                     [](mkv::host::ScriptedHost& host) {
                                                         host.Key(mkv::pc::CharacterKey(13, 0x1C))
                                                             .Click(40, 5)
                                                             .Wait(std::chrono::seconds(1));
                                                     },
                                                     1, false, mkv::pc::CellPosition{40, 5})));
}

TEST(SnapCommand, ErrorsOfTheIssueAndOfTheSteps) {
    TempDir dir;
    fs::create_directory("empty");
    EXPECT_EQ(RunKit("snap empty out.png"), 1);
    EXPECT_NE(KitErrors().find("empty: error: the reader failed with \"File not found\""),
              std::string::npos)
        << KitErrors();
    EXPECT_EQ(RunKit("snap missing out.png"), 1);
    EXPECT_NE(KitErrors().find("missing: error: cannot read the issue"), std::string::npos);
    EXPECT_EQ(RunKit("snap " + kIssue + " out.png --steps 'key:Enter key:Esc key:Esc key:Down'"),
              1);
    EXPECT_NE(KitErrors().find("the reader ended before the last step"), std::string::npos);
    EXPECT_EQ(RunKit("snap " + kIssue + " out.png --steps 'key:Nope'"), 2);
    EXPECT_EQ(RunKit("snap " + kIssue + " out.png --scale 9"), 2);
    EXPECT_EQ(RunKit("snap " + kIssue + " out.png --cursor 81,1"), 2);
    EXPECT_FALSE(fs::exists("out.png"));
}

// show --png of each source is the picture as the reader draws it: the raster's golden files.
TEST(ShowPng, EachPictureAsTheReaderDrawsIt) {
    TempDir dir;
    for (const char* name : {"menu_frame", "list_panel", "bottom_frame", "button_bar",
                             "decoding_screen", "setup_screen"}) {
        SCOPED_TRACE(name);
        const std::string source = std::string(MKV_ART_DIR) + "/" + name + ".art";
        ASSERT_EQ(RunKit("show --png out.png " + source), 0) << KitErrors();
        const auto golden = ReadPng(fs::path(MKV_SOURCE_DIR) / "tests/golden/raster" /
                                    (std::string(name) + ".png"));
        if (!golden)
            FAIL() << "no golden file";
        EXPECT_TRUE(SameImage(ReadPng("out.png"), *golden));
    }
    EXPECT_EQ(RunKit("show --scale 2 " + std::string(MKV_ART_DIR) + "/menu_frame.art"), 2);
}

}  // namespace
