// The reader in a window on a virtual X display, as a user works it: what the window shows
// after start-up, after a key and after a click, against the raster of the same program's
// screens on the scripted host; the pointer hidden while the driver's cursor shows; the close
// button; and a run without any display.

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <thread>
#include <vector>

#include "app/main_loop.h"
#include "app/program.h"
#include "e2e/pty_terminal.h"
#include "e2e/x_display.h"
#include "host/common/key_words.h"
#include "host/common/picture_place.h"
#include "host/scripted/scripted_host.h"
#include "raster/scale.h"
#include "support/issue_fixture.h"
#include "support/same_image.h"
#include "support/temp_dir.h"

namespace mkv::testing {
namespace {

using namespace std::chrono_literals;

// On a 1280 x 1024 screen the window opens at scale 1, stretched to 4:3.
const host::PicturePlace kPlace = host::PlacePicture(720, 540, true);
constexpr pc::CellPosition kPointerCell{40, 10};
constexpr pc::CellPosition kSecondButton{32, 47};

const FixtureSections kSections = {{
    {{.title = "First feature"}, {.title = "Second feature"}},
    {{.title = "A review"}},
    {{.title = "A portrait"}},
    {{.title = "About"}},
}};

// `murkvale --window` in the directory, on the display named (none when empty).
PtyOptions WindowReader(const TempDir& dir, const std::string& display) {
    return {.directory = dir.Path(),
            .command = {(std::filesystem::path(MKV_BINARY_DIR) / "murkvale").string(), "--window"},
            .environment = {"DISPLAY=" + display, "WAYLAND_DISPLAY=",
                            // The sanitized build's leak check passes over SDL's libraries.
                            "LSAN_OPTIONS=suppressions=" MKV_SOURCE_DIR "/tests/e2e/window.lsan"}};
}

// The middle of a cell in the window.
std::pair<int, int> WindowPoint(pc::CellPosition cell) {
    return {
        kPlace.x + ((cell.column - 1) * raster::kCellWidth + raster::kCellWidth / 2) * kPlace.scale,
        kPlace.y + ((cell.row - 1) * raster::kCellHeight + raster::kCellHeight / 2) *
                       kPlace.height / raster::kScreenHeight};
}

struct Shown {
    pc::VideoBytes cells{};
    std::optional<pc::CellPosition> cursor;
};

raster::Image Picture(const Shown& shown) {
    return raster::Scale(raster::Rasterize(shown.cells, {true, shown.cursor}), kPlace.scale,
                         kPlace.aspect);
}

// The same steps on the scripted host, the pointer where the window's would be: the screen at
// start-up, after Enter, with the pointer on the second button, and after the click on it.
std::vector<Shown> ScriptedScreens() {
    host::ScriptedHost host;
    pc::Machine machine(host);
    app::Program program(machine);
    std::vector<Shown> screens;
    const auto shoot = [&] { screens.push_back({host.PresentedCells(), host.PresentedCursor()}); };
    const auto moveTo = [](pc::InputSink& input, pc::CellPosition cell) {
        const auto [x, y] = WindowPoint(cell);
        const host::DriverPoint point = host::DriverPosition(kPlace, x, y);
        input.MouseMoved(point.x, point.y);
    };
    host.Do([&](pc::InputSink& input) {
        shoot();
        moveTo(input, kPointerCell);
    });
    host.Key(host::KeyWordFor(host::NamedKey::kEnter));
    host.Do([&](pc::InputSink& input) {
        shoot();
        moveTo(input, kSecondButton);
    });
    host.Do([&](pc::InputSink& input) {
        shoot();
        input.MouseButton(0, true);
    });
    host.Button(0, false);
    try {
        app::StartReader(program);
        app::RunMainLoop(program);
    } catch (const host::ScriptEnded&) {
    }
    shoot();
    return screens;
}

// Until the window shows the picture; false, with what differs, after the timeout.
::testing::AssertionResult ShowsSoon(XClient& x, const WindowBox& window, const Shown& want) {
    const raster::Image picture = Picture(want);
    const auto until = std::chrono::steady_clock::now() + kGenerousTimeout;
    raster::Image seen;
    while (std::chrono::steady_clock::now() < until) {
        seen = x.Capture(window);
        if (seen == picture)
            return ::testing::AssertionSuccess();
        std::this_thread::sleep_for(20ms);
    }
    return SameImage(seen, picture) << "\nthe screen:\n" << host::ScreenGlyphs(want.cells);
}

bool Soon(const std::function<bool()>& condition) {
    const auto until = std::chrono::steady_clock::now() + kGenerousTimeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

TEST(WindowEndToEnd, ShowsWhatTheRasterDrawsAfterStartUpAKeyAndAClick) {
    VirtualDisplay display;
    ASSERT_TRUE(display.Running()) << "Xvfb did not start";
    TempDir dir;
    WriteCatalogue(dir, kSections);
    WriteStandardMap(dir);
    const std::vector<Shown> screens = ScriptedScreens();
    ASSERT_EQ(screens.size(), 4u);
    EXPECT_EQ(screens[1].cursor, kPointerCell);
    EXPECT_EQ(screens[3].cursor, kSecondButton);

    PtyTerminal reader(WindowReader(dir, display.Name()));
    XClient x(display.Name());
    ASSERT_TRUE(x.Connected());
    const auto found = x.WaitForWindow("MURKVALE", kGenerousTimeout);
    if (!found)
        FAIL() << "no window of the reader's title";
    const WindowBox* window = &*found;
    EXPECT_EQ(window->width, 720);
    EXPECT_EQ(window->height, 540);
    x.Focus(*window);
    ASSERT_TRUE(ShowsSoon(x, *window, screens[0])) << "start-up";

    const auto [pointerX, pointerY] = WindowPoint(kPointerCell);
    x.MovePointer(*window, pointerX, pointerY);
    EXPECT_TRUE(x.PointerVisible()) << "the driver's cursor is not shown yet";
    x.TapKey(XK_Return);
    ASSERT_TRUE(ShowsSoon(x, *window, screens[1])) << "after Enter";
    EXPECT_TRUE(Soon([&] { return !x.PointerVisible(); }))
        << "the driver's cursor stands in for the pointer";

    const auto [buttonX, buttonY] = WindowPoint(kSecondButton);
    x.MovePointer(*window, buttonX, buttonY);
    ASSERT_TRUE(ShowsSoon(x, *window, screens[2])) << "the pointer on the second button";
    x.Click(80ms);
    ASSERT_TRUE(ShowsSoon(x, *window, screens[3])) << "after the click";

    x.RequestClose(*window);
    ASSERT_TRUE(reader.WaitForExit());
    EXPECT_EQ(reader.ExitCode(), 0) << reader.Received();
}

TEST(WindowEndToEnd, WithoutADisplayItIsIllegalFunctionCallAndAHint) {
    TempDir dir;
    WriteCatalogue(dir, kSections);
    WriteStandardMap(dir);
    PtyTerminal reader(WindowReader(dir, ""));
    ASSERT_TRUE(reader.WaitForExit());
    EXPECT_EQ(reader.ExitCode(), 5);
    EXPECT_TRUE(reader.ScreenContains("murkvale: cannot open a window: no display"));
    EXPECT_TRUE(reader.ScreenContains("Illegal function call in module MKV13    at address "));
    EXPECT_FALSE(reader.AltScreen());
    EXPECT_TRUE(reader.CookedMode());
}

}  // namespace
}  // namespace mkv::testing
