/*
 * Runs a Machine on a ScriptedHost, which stands in for the time, the input and the display and
 * counts waits and presented screens. Input that a test queues does not reach the machine at once:
 * it is delivered when the machine waits, and the polling loop sees it on a later read. The tests
 * therefore check both what the reads answer and when the machine waits. Screen changes are
 * presented before such a wait, so a queued step can record what was visible at that moment.
 */
#include "pc/machine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "host/scripted/scripted_host.h"

namespace mkv::pc {
namespace {

using host::ScriptedHost;
using namespace std::chrono_literals;

TEST(Clock, AdvancesInTicksWithHundredths) {
    ScriptedHost host;
    host.SetTimeOfDay(std::chrono::hours(1));
    Machine machine(host);
    const double start = machine.ReadClock();
    // The clock moves in ticks of about 0.055 seconds, so it may lag behind the set time by up to
    // one tick.
    EXPECT_NEAR(start, 3600.0, 0.06);
    EXPECT_DOUBLE_EQ(start * 100, std::round(start * 100));  // whole hundredths
    host.Advance(20ms);
    const double later = machine.ReadClock();
    host.Advance(60ms);
    const double tickLater = machine.ReadClock();
    // 20 ms is less than a tick, so the clock either has not moved or has jumped by a whole one; a
    // smaller step would mean it is not counting in ticks.
    EXPECT_TRUE(later == start || later - start > 0.05);
    EXPECT_GT(tickLater, start);
    // By now 80 ms have passed in all, which is at least one tick and at most two, about 0.11
    // seconds.
    EXPECT_LT(tickLater - start, 0.12);
}

TEST(Clock, StartsAgainAtMidnight) {
    ScriptedHost host;
    host.SetTimeOfDay(24h - 30ms);
    Machine machine(host);
    EXPECT_GT(machine.ReadClock(), 86399.0);
    host.Advance(100ms);
    // 30 ms before midnight plus 100 ms is 70 ms into the new day, so the reading falls to near 0
    // and does not go on past 86400.
    EXPECT_LT(machine.ReadClock(), 0.2);
}

TEST(IdleRule, ALoopOfEmptyReadsWaitsForInputOnceItComesRoundTwiceUnchanged) {
    ScriptedHost host;
    Machine machine(host);
    // The key is only queued here. It arrives during the first wait, which is why the reads before
    // that come back empty.
    host.Key(CharacterKey('a'));
    EXPECT_EQ(machine.ReadKey(), "");
    EXPECT_EQ(machine.ReadKey(), "");  // a loop that stops after one empty round may end here
    EXPECT_EQ(host.Waits(), 0);
    EXPECT_EQ(machine.ReadKey(), "");  // answered before the wait: the key comes next time
    EXPECT_EQ(host.Waits(), 1);
    EXPECT_EQ(machine.ReadKey(), "a");
}

TEST(IdleRule, AClockLoopWaitsForTheNextTickNotForInput) {
    ScriptedHost host;
    Machine machine(host);
    const double start = machine.ReadClock();
    double now = start;
    while (now == start) now = machine.ReadClock();
    // No input is queued, so a wait for input could never end this loop. The one wait must be for
    // the clock, and it lasts about a tick.
    EXPECT_EQ(host.Waits(), 1);
    EXPECT_NEAR(now - start, 0.055, 0.02);
}

// Before the mode is set the machine reports 25 rows and needs no display; going back to the start
// mode closes the display as well.
TEST(Display, TextModeOpensTheDisplayAndTheStartModeComesBack) {
    ScriptedHost host;
    Machine machine(host);
    EXPECT_EQ(machine.Video().Mode(), kModeColour80);
    EXPECT_EQ(machine.Video().TextRows(), 25);
    machine.SetTextMode80x50();
    EXPECT_TRUE(host.DisplayOpen());
    EXPECT_EQ(machine.Video().TextRows(), 50);
    machine.RestoreStartMode();
    EXPECT_FALSE(host.DisplayOpen());
    EXPECT_EQ(machine.Video().TextRows(), 25);
}

// A host that can open no display makes the mode change throw, with a code the reader can report.
TEST(Display, NoDisplayIsIllegalFunctionCall) {
    ScriptedHost host;
    host.displayAvailable = false;
    Machine machine(host);
    try {
        machine.SetTextMode80x50();
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.Code(), FailureCode::IllegalFunctionCall);
    }
}

TEST(Console, GoesToTheRedirectionOrOntoTheScreenAndIntoTheTranscript) {
    ScriptedHost redirected;
    redirected.stdoutRedirected = true;
    Machine toFile(redirected);
    toFile.SetTextMode80x50();
    toFile.WriteConsole("\r\nHello\r\n");
    EXPECT_EQ(redirected.Stdout(), "\r\nHello\r\n");

    ScriptedHost terminal;
    Machine onScreen(terminal);
    onScreen.SetTextMode80x50();
    // Printing starts in row 10, column 5. The CR LF moves it to row 11, column 1, where the text
    // must appear in the attribute set here.
    onScreen.Video().Print() = {.row = 10, .column = 5, .attribute = 0x1E};
    onScreen.WriteConsole("\r\nHello");
    EXPECT_EQ(terminal.Stdout(), "");
    EXPECT_EQ(host::RowText(onScreen.Video().Shown(), 11, 1, 5), "Hello");
    EXPECT_EQ(CellAt(onScreen.Video().Shown(), 11, 1).attribute, 0x1E);
    onScreen.RestoreStartMode();
    // The text went to the screen and not to standard output, but the transcript keeps it, line
    // ends included.
    EXPECT_EQ(terminal.Transcript(), "\r\nHello");
}

TEST(Presentation, TheScreenIsShownBeforeThePcWaits) {
    ScriptedHost host;
    Machine machine(host);
    machine.SetTextMode80x50();
    // The -1 tells a step that never ran from a wait that came before anything was presented.
    int shownAtWait = -1;
    host.Do([&](InputSink& input) {
        shownAtWait = host.Presents();
        input.KeyTyped(CharacterKey('a'));
    });
    // The cell is written straight into the buffer with no call to announce it, and must still be
    // on screen by the time of the wait.
    machine.Video().Shown()[0] = 'X';
    while (machine.ReadKey().empty()) {
    }
    EXPECT_EQ(shownAtWait, 1);
    EXPECT_EQ(host.Presents(), 1);  // nothing new to show after the wait
}

// A write straight into the buffer (as the picture renderer makes) is seen at the next wait;
// the same cells written again are nothing new.
TEST(Presentation, WhatIsWrittenIntoTheBufferIsShownAndTheSameCellsAgainAreNot) {
    ScriptedHost host;
    Machine machine(host);
    machine.SetTextMode80x50();
    std::vector<int> presentsAtWaits;
    for (const char key : {'a', 'b', 'c'}) {
        // One step is queued for each wait: it notes how many screens were presented so far, then
        // types the key that ends the loop. The key is captured by value because the step runs
        // after this round is over.
        host.Do([&, key](InputSink& input) {
            presentsAtWaits.push_back(host.Presents());
            input.KeyTyped(CharacterKey(key));
        });
    }
    const auto waitForKey = [&] {
        while (machine.ReadKey().empty()) {
        }
    };
    waitForKey();
    machine.Video().Memory(kColourSegment)[2] = 'X';
    waitForKey();
    machine.Video().Memory(kColourSegment)[2] = 'X';
    waitForKey();
    // The first wait shows the new screen and the second the X. The third adds nothing, because
    // the same byte was written again.
    EXPECT_EQ(presentsAtWaits, (std::vector<int>{1, 2, 2}));
    // A cell takes two bytes, the character and then its attribute, so offset 2 is the second
    // column.
    EXPECT_EQ(host::RowText(host.PresentedCells(), 1, 1, 2), " X");
}

TEST(Presentation, TheMouseCursorIsPartOfTheScreen) {
    ScriptedHost host;
    Machine machine(host);
    machine.SetTextMode80x50();
    // The mouse calls are a reset, a vertical range of 1 to 399 and showing the cursor. The reset
    // must come first, as it would undo the other two.
    for (Registers call :
         {Registers{.ax = 0}, Registers{.ax = 8, .cx = 1, .dx = 399}, Registers{.ax = 1}}) {
        machine.Interrupt(0x33, call);
    }
    std::vector<std::optional<CellPosition>> cursorAtWaits;
    std::vector<int> presentsAtWaits;
    const auto step = [&](auto then) {
        // The action is copied into the step, since it runs only later, in a read loop. The cursor
        // and the count are noted before the action, so each entry shows the state that the step
        // before left.
        host.Do([&, then](InputSink& input) {
            cursorAtWaits.push_back(host.PresentedCursor());
            presentsAtWaits.push_back(host.Presents());
            then(input);
        });
    };
    // Cells are 8 pixels wide and high: 76 / 8 = 9 and 156 / 8 = 19, counted from 0, give column
    // 10 and row 20. The next move to 79, 159 gives the same quotients.
    step([](InputSink& input) { input.MouseMoved(76, 156); });  // column 10, row 20
    step([](InputSink& input) { input.MouseMoved(79, 159); });  // the same cell
    step([](InputSink& input) { input.KeyTyped(CharacterKey('a')); });
    while (machine.ReadKey().empty()) {
    }
    Registers hide{.ax = 2};
    machine.Interrupt(0x33, hide);
    step([](InputSink& input) { input.KeyTyped(CharacterKey('b')); });
    while (machine.ReadKey().empty()) {
    }
    const std::vector<std::optional<CellPosition>> wantCursor = {
        CellPosition{1, 1}, CellPosition{10, 20}, CellPosition{10, 20}, std::nullopt};
    EXPECT_EQ(cursorAtWaits, wantCursor);
    // A move within the cell changes nothing on screen, so nothing is presented for it.
    EXPECT_EQ(presentsAtWaits[2], presentsAtWaits[1]);
    // Hiding the cursor changes the picture, so it is presented once even though no cell was
    // written.
    EXPECT_EQ(presentsAtWaits[3], presentsAtWaits[2] + 1);
}

TEST(IdleRule, AHeldButtonLoopPacedByTheClockStepsOncePerTick) {
    // A held arrow: each pass waits for the next tick, then asks the mouse and the keyboard
    // and acts. It must never wait for input that is not coming.
    ScriptedHost host;
    Machine machine(host);
    machine.SetTextMode80x50();
    // The button is pressed directly and no release is queued, so it stays down for the whole
    // test.
    machine.Mouse().NotifyButton(0, true);
    const double start = machine.ReadClock();
    for (int pass = 0; pass < 20; ++pass) {
        const double passStart = machine.ReadClock();
        while (machine.ReadClock() == passStart) {
        }
        Registers mouse{.ax = 3};
        machine.Interrupt(0x33, mouse);
        EXPECT_EQ(machine.ReadKey(), "");
        // The mouse is asked twice in a pass, with the same registers set up afresh, as the call
        // writes its answer into them.
        machine.Interrupt(0x33, mouse = {.ax = 3});
        ASSERT_NE(mouse.bx, 0);
        machine.Video().Shown()[0] = static_cast<std::uint8_t>('A' + pass % 2);
    }
    // Twenty passes of one tick are about 1.1 seconds. The tolerance is some two ticks, so a loop
    // that lost a second tick in each pass would fail.
    EXPECT_NEAR(machine.ReadClock() - start, 20 * 0.055, 0.12);
}

TEST(IdleRule, AMouseLoopWaitsOnceTheSameAnswerComesRoundTwice) {
    ScriptedHost host;
    Machine machine(host);
    machine.Mouse().NotifyButton(0, true);
    host.Button(0, false);
    Registers mouse{.ax = 3};
    int polls = 0;
    do {
        // The registers are filled again before each call, because the answer replaces what they
        // held.
        mouse = {.ax = 3};
        machine.Interrupt(0x33, mouse);
        ++polls;
    } while (mouse.bx != 0);
    EXPECT_EQ(host.Waits(), 1);
    // The first three answers still report the button as held and the fourth the release, the same
    // course as with the keyboard: the answer is taken before the wait, so the new state shows one
    // poll later.
    EXPECT_EQ(polls, 4);
}

TEST(MouseInterrupt, NoDriverMeansAnEmptyVector) {
    ScriptedHost host;
    host.hasMouse = false;
    Machine machine(host);
    // A vector of 0:0 is how a program sees that no mouse driver is there, so it must not be given
    // when the host has a mouse.
    EXPECT_EQ(machine.InterruptVector(0x33).segment, 0);
    EXPECT_EQ(machine.InterruptVector(0x33).offset, 0);
    ScriptedHost withMouse;
    Machine other(withMouse);
    EXPECT_NE(other.InterruptVector(0x33).segment, 0);
}

}  // namespace
}  // namespace mkv::pc
