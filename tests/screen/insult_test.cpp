#include "screen/insult.h"

#include <gtest/gtest.h>

#include <vector>

#include "screen/menu_drawing.h"
#include "support/screen_view.h"

namespace mkv::screen {
namespace {

using host::RowText;
using namespace std::chrono_literals;

class InsultTest : public ::testing::Test, protected mkv::testing::ScreenView {
  protected:
    InsultTest() { DrawFrame(view); }
    // Each wait of the responder: the screen as it stands, then one clock tick passes.
    void RecordTicks(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            host.Do([this](pc::InputSink&) {
                snapshots.push_back(machine.Video().Shown());
                host.Advance(55ms);
            });
        }
    }
    const std::string& Line(int insult, int line) { return magazine.insults.Line(insult, line); }

    std::vector<pc::VideoBytes> snapshots;
};

TEST_F(InsultTest, SlidesInTwoColumnsAStepAndTheScreenComesBack) {
    const pc::VideoBytes before = machine.Video().Shown();
    RecordTicks(36);
    host.Text("k");
    ShowInsult(view);
    EXPECT_EQ(state.insultIndex, 1);
    // The waits: one per step, then the wait for the user.
    ASSERT_EQ(snapshots.size(), 36u);
    const auto& step1 = snapshots[1];
    EXPECT_EQ(RowText(step1, 46, 75, 75), Line(1, 1).substr(0, 1));
    EXPECT_EQ(RowText(step1, 46, 74, 74), RowText(before, 46, 74, 74));
    const auto& step2 = snapshots[2];
    EXPECT_EQ(RowText(step2, 46, 73, 75), Line(1, 1).substr(0, 3));
    const auto& last = snapshots[35];
    for (int j = 1; j <= 3; ++j) {
        std::string want = Line(1, j) + std::string(80, ' ');
        EXPECT_EQ(RowText(last, 45 + j, 7, 75), want.substr(0, 69)) << j;
        EXPECT_EQ(pc::CellAt(last, 45 + j, 7).attribute, 0x78);
        EXPECT_EQ(RowText(last, 45 + j, 1, 6), RowText(before, 45 + j, 1, 6));
        EXPECT_EQ(RowText(last, 45 + j, 76, 80), RowText(before, 45 + j, 76, 80));
    }
    EXPECT_EQ(machine.Video().Shown(), before);
    EXPECT_TRUE(machine.Mouse().CursorVisible());
}

TEST_F(InsultTest, TheCycleRunsOneToSixteenAndAHandledClickMovesItSilently) {
    state.handled = 1;
    for (int call = 1; call <= 17; ++call) {
        ShowInsult(view);
        EXPECT_EQ(state.insultIndex, call == 17 ? 1 : call);
    }
    EXPECT_EQ(host.Waits(), 0);
}

TEST_F(InsultTest, AKeyTypedDuringTheSlideEndsTheWaitOnlyAfterIt) {
    RecordTicks(10);
    host.Text("k");  // arrives during step 11
    host.Wait(10s);
    ShowInsult(view);
    // The slide ran its 35 steps with the key waiting in the buffer, then took the key.
    EXPECT_EQ(host.Waits(), 10 + 1 + 25);
    EXPECT_FALSE(host.ScriptDone());
}

TEST_F(InsultTest, AStepAcrossMidnightStillEndsAfterATick) {
    host.SetTimeOfDay(24h - 200ms);
    RecordTicks(35);
    host.Text("k");
    ShowInsult(view);
    // One tick a step, the step that spans midnight included; the key ends the wait.
    EXPECT_EQ(snapshots.size(), 35u);
    EXPECT_TRUE(host.ScriptDone());
}

}  // namespace
}  // namespace mkv::screen
