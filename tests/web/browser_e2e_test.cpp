// The sample issue as `murkvale-kit web` makes it, served on 127.0.0.1 and read in Chromium as
// a person reads it: each input once, the next only after the canvas has answered. What the
// canvas shows is checked against what the reader shows on the scripted host after the same
// inputs, drawn by the raster: the same pixels for the same cells.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "app/failure_report.h"
#include "app/main_loop.h"
#include "app/program.h"
#include "host/scripted/scripted_host.h"
#include "kit/common/files.h"
#include "raster/raster.h"
#include "raster/scale.h"
#include "support/temp_dir.h"
#include "web/chromium.h"
#include "web/static_server.h"

namespace mkv::testing {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

constexpr int kViewWidth = 1000;
constexpr int kViewHeight = 800;
constexpr auto kAnswerTime = milliseconds(15000);

// The canvas's pixels folded into one number (FNV-1a over R, G, B), so that a wait for a
// screen asks the page for a number, not for a million bytes each time.
constexpr const char* kCanvasPixels = R"((() => {
  const canvas = document.getElementById("screen");
  if (canvas.hidden) return "";
  const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
  let hash = 0x811c9dc5;
  for (let i = 0; i < data.length; i += 4) {
    for (let c = 0; c < 3; ++c) hash = Math.imul(hash ^ data[i + c], 0x01000193) >>> 0;
  }
  return canvas.width + "x" + canvas.height + ":" + hash;
})())";

std::string Fingerprint(const raster::Image& picture) {
    std::uint32_t hash = 0x811c9dc5;
    for (const raster::Rgb pixel : picture.pixels) {
        for (const int shift : {16, 8, 0}) hash = (hash ^ ((pixel >> shift) & 0xFF)) * 0x01000193;
    }
    return std::to_string(picture.width) + "x" + std::to_string(picture.height) + ":" +
           std::to_string(hash);
}

int RunCommand(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The reader on the scripted host over an issue, played up to the wait after the script.
struct ScriptedReader {
    explicit ScriptedReader(const fs::path& issue) : issueDir(issue) {}

    // Plays the whole script from the start; gives what the screen shows at its end.
    raster::Image Screen(bool aspect = true) {
        const fs::path previous = fs::current_path();
        fs::current_path(issueDir);
        host::ScriptedHost host = script;
        pc::Machine machine(host);
        app::Program program(machine);
        try {
            try {
                app::StartReader(program);
                app::RunMainLoop(program);
            } catch (const Failure& failure) {
                app::ReportFailure(program, failure);
            }
        } catch (const host::ScriptEnded&) {
        } catch (const app::EndProgram&) {
        }
        fs::current_path(previous);
        state = program.state;
        const raster::Image screen =
            raster::Rasterize(host.PresentedCells(), {true, host.PresentedCursor()});
        return raster::Scale(screen, 1, aspect);
    }

    fs::path issueDir;
    host::ScriptedHost script;
    data::AppState state;
};

class BrowserTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        site = new TempDir;
        if (!MKV_WEB_RUNTIME)
            return;
        const std::string command =
            std::string(MKV_KIT) + " web " + MKV_ISSUE_DIR + " " + (site->Path() / "site").string();
        ASSERT_EQ(RunCommand(command), 0) << command;
    }
    static void TearDownTestSuite() {
        delete site;
        site = nullptr;
    }

    void SetUp() override {
        if (!MKV_WEB_RUNTIME)
            GTEST_SKIP() << "this build made no browser runtime (it needs emscripten)";
        if (std::string_view(MKV_CHROMIUM).empty())
            GTEST_SKIP() << "no Chromium (scripts/deps.sh installs it)";
    }

    // The site opened, its set-up screen seen and a key typed for the menu, as on the reader's
    // scripted host.
    void OpenAtTheMenu(const fs::path& siteDir, ScriptedReader& reader) {
        server = std::make_unique<StaticServer>(siteDir);
        browser = std::make_unique<Chromium>(MKV_CHROMIUM, kViewWidth, kViewHeight);
        page = std::make_unique<BrowserPage>(*browser, server->Url());
        ExpectCanvas(reader.Screen(), "set-up");
        EXPECT_EQ(page->Evaluate("getComputedStyle(document.getElementById('screen')).cursor"),
                  Json("auto"))
            << "the page's pointer before the driver shows its cursor";
        page->Type("Enter");
        reader.script.Text("\r");
        ExpectCanvas(reader.Screen(), "menu");
    }

    // Until the canvas shows the picture; on a timeout, a screenshot of the page is kept.
    void ExpectCanvas(const raster::Image& picture, const std::string& what) {
        const std::string want = Fingerprint(picture);
        const bool shown =
            page->WaitUntil(std::string(kCanvasPixels) + " === \"" + want + "\"", kAnswerTime);
        if (!shown) {
            const fs::path shot = fs::temp_directory_path() / ("mkv-web-" + what + ".png");
            kit::WriteOutput(shot.string(), page->ScreenshotPng());
            ADD_FAILURE() << what << ": the canvas shows " << page->Evaluate(kCanvasPixels)
                          << ", the raster " << want << " (the page: " << shot << ")";
        }
    }

    // A cell's middle in the page's CSS pixels, wherever the canvas stands and however large.
    std::pair<double, double> CellMiddle(int column, int row) {
        const Json box = page->Evaluate(
            "(() => { const b = document.getElementById('screen').getBoundingClientRect();"
            " return [b.left, b.top, b.width, b.height]; })()");
        const double x = box[0].get<double>() + ((column - 1) * raster::kCellWidth + 4.5) *
                                                    box[2].get<double>() / raster::kScreenWidth;
        const double y = box[1].get<double>() + ((row - 1) * raster::kCellHeight + 4.5) *
                                                    box[3].get<double>() / raster::kScreenHeight;
        return {x, y};
    }

    static TempDir* site;
    std::unique_ptr<StaticServer> server;
    std::unique_ptr<Chromium> browser;
    std::unique_ptr<BrowserPage> page;
};

TempDir* BrowserTest::site = nullptr;

TEST_F(BrowserTest, ReadByKeyboardAndMouseAsTheRasterDrawsIt) {
    ScriptedReader reader(MKV_ISSUE_DIR);
    OpenAtTheMenu(site->Path() / "site", reader);
    EXPECT_EQ(reader.state.currentSection, 1);
    // The driver's cursor shows from here on, and stands in for the page's pointer.
    EXPECT_EQ(page->Evaluate("getComputedStyle(document.getElementById('screen')).cursor"),
              Json("none"));

    // The second section's button, on the bar's label row.
    const auto [x, y] = CellMiddle(32, 47);
    page->Click(x, y);
    reader.script.Click(32, 47);
    ExpectCanvas(reader.Screen(), "section-2");
    EXPECT_EQ(reader.state.currentSection, 2);

    page->Type("Enter");
    reader.script.Text("\r");
    ExpectCanvas(reader.Screen(), "article");
    ASSERT_EQ(reader.state.mode, data::kModeReader);
    // The caption links the article's text, which the site holds.
    EXPECT_TRUE(page->WaitUntil(
        "document.getElementById('article').getAttribute('href').startsWith('text/REVIEW')",
        kAnswerTime));
    EXPECT_EQ(page->Evaluate("fetch(document.getElementById('article').href).then(r => r.status)"),
              Json(200));

    page->Type("PageDown");
    reader.script.Key(pc::ExtendedKey(pc::scan::kPageDown));
    ExpectCanvas(reader.Screen(), "page-down");
    const int pagedTo = reader.state.topLine;
    EXPECT_GT(pagedTo, 1);

    // A notch of the wheel is a line down.
    page->Wheel(x, y, 100);
    reader.script.Key(pc::ExtendedKey(pc::scan::kDown));
    ExpectCanvas(reader.Screen(), "wheel");
    EXPECT_EQ(reader.state.topLine, pagedTo + 1);

    // F12 turns the 4:3 stretch off: the raster's own 720 x 400.
    page->Type("F12");
    ExpectCanvas(reader.Screen(false), "no-stretch");

    // Back to the menu, the section closed, and the end: the ending screen, nothing reloaded.
    for (const char* step : {"reader-escape", "menu-escape", "last-escape"}) {
        page->Type("Escape");
        reader.script.Key(pc::CharacterKey(0x1B, pc::scan::kEscape));
        if (std::string(step) != "last-escape")
            ExpectCanvas(reader.Screen(false), step);
    }
    EXPECT_TRUE(
        page->WaitUntil("!document.getElementById('ending').hidden && "
                        "document.getElementById('again').textContent === 'read again'",
                        kAnswerTime));
    EXPECT_EQ(page->Evaluate("document.getElementById('ending-text').textContent"),
              Json("The reader has ended."));
}

TEST_F(BrowserTest, AnIdlePageSetsNoTimerAndCostsNextToNothing) {
    ScriptedReader reader(MKV_ISSUE_DIR);
    OpenAtTheMenu(site->Path() / "site", reader);

    // From now on every timer, frame callback and turn given back to the browser is counted.
    page->Evaluate(R"((() => {
      window.wakeUps = 0;
      for (const name of ["setTimeout", "setInterval", "requestAnimationFrame"]) {
        const original = window[name];
        window[name] = (...rest) => { ++window.wakeUps; return original.apply(window, rest); };
      }
      const post = MessagePort.prototype.postMessage;
      MessagePort.prototype.postMessage = function (...rest) { ++window.wakeUps; return post.apply(this, rest); };
      return true;
    })())");
    const auto taskSeconds = [&] {
        for (const Json& metric : page->Call("Performance.getMetrics")["metrics"]) {
            if (metric["name"] == "TaskDuration")
                return metric["value"].get<double>();
        }
        return -1.0;
    };
    const double before = taskSeconds();
    std::this_thread::sleep_for(std::chrono::seconds(5));
    const double busy = taskSeconds() - before;
    EXPECT_EQ(page->Evaluate("window.wakeUps"), Json(0));
    // Two answers to the test itself are most of it.
    EXPECT_LT(busy, 0.05) << "seconds of work in 5 s of idling";
}

TEST_F(BrowserTest, AFailureEndsOnTheEndingScreenWithItsReport) {
    // The sample issue without the first entry's article.
    TempDir broken;
    fs::copy(MKV_ISSUE_DIR, broken.Path() / "issue");
    fs::remove(broken.Path() / "issue" / "EDITOR.ART");
    const std::string command = std::string(MKV_KIT) + " web " +
                                (broken.Path() / "issue").string() + " " +
                                (broken.Path() / "site").string() + " 2>warnings.txt";
    ASSERT_EQ(RunCommand(command), 0);
    std::ifstream warnings("warnings.txt");
    const std::string warned((std::istreambuf_iterator<char>(warnings)), {});
    EXPECT_NE(warned.find("warning: the entry \"Editorial: Fog Season\" opens EDITOR.ART, and the "
                          "reader ends there with \"File not found\""),
              std::string::npos)
        << warned;

    ScriptedReader reader(broken.Path() / "issue");
    OpenAtTheMenu(broken.Path() / "site", reader);
    page->Type("Enter");
    reader.script.Text("\r");
    ExpectCanvas(reader.Screen(), "failure-report");

    // The prompt empties the keyboard after its short pause: a key typed before is thrown away.
    std::this_thread::sleep_for(milliseconds(500));
    page->Type("x");
    EXPECT_TRUE(page->WaitUntil("!document.getElementById('ending').hidden", kAnswerTime));
    const std::string report =
        page->Evaluate("document.getElementById('ending-text').textContent").get<std::string>();
    EXPECT_NE(report.find("File not found in module MKV13    at address"), std::string::npos)
        << report;
    EXPECT_NE(report.find("Hit any key to return to system"), std::string::npos) << report;
}

}  // namespace
}  // namespace mkv::testing
