/*
 * Checks the calls a program makes to the mouse driver through four words, and what is built on
 * them: showing and hiding the cursor, and turning a position into a text cell. Each test sets up
 * a scripted host, a machine on it and a MouseInterface on that, and begins with a reset, since
 * the reset is what looks for the driver. Movement and buttons are fed in through the machine's
 * mouse and read back with function 3.
 */
#include "input/mouse_call.h"

#include <gtest/gtest.h>

#include <array>

#include "host/scripted/scripted_host.h"

namespace mkv::input {
namespace {

using host::ScriptedHost;

// m1 carries the function number in and a result out. All zeros is function 0, the reset, so
// Call(mouse, {}) resets.
struct Words {
    std::int16_t m1 = 0, m2 = 0, m3 = 0, m4 = 0;
};

// MouseCall writes its answers over the words it is given; taking them by value leaves the
// caller's own untouched.
Words Call(MouseInterface& mouse, Words words) {
    MouseCall(mouse, words.m1, words.m2, words.m3, words.m4);
    return words;
}

TEST(MouseCall, WithoutADriverTheResetAnswersItselfAndLooksAgainNextTime) {
    ScriptedHost host;
    host.hasMouse = false;
    pc::Machine machine(host);
    MouseInterface mouse(machine);
    const Words reset = Call(mouse, {});
    EXPECT_EQ(reset.m1, 0);
    EXPECT_EQ(reset.m2, -1);  // the driver itself would answer 0 here: it was never called
    EXPECT_EQ(mouse.driverVectorSeen, 0);

    // A driver installed later is found by the next reset.
    ScriptedHost withMouse;
    pc::Machine other(withMouse);
    // Only the interrupt vector is carried over, which is enough for the reset to take the driver
    // as present.
    machine.SetInterruptVector(0x33, other.InterruptVector(0x33));
    Call(mouse, {});
    EXPECT_EQ(mouse.driverVectorSeen, 1);
}

TEST(MouseCall, WithADriverTheResetGivesMinusOneAndTheButtons) {
    ScriptedHost host;
    pc::Machine machine(host);
    MouseInterface mouse(machine);
    const Words reset = Call(mouse, {});
    EXPECT_EQ(reset.m1, -1);
    EXPECT_EQ(reset.m2, 3);
    EXPECT_EQ(mouse.driverVectorSeen, 1);
}

TEST(MouseCall, PositionAndAnyButtonAfterTheVerticalRange) {
    ScriptedHost host;
    pc::Machine machine(host);
    MouseInterface mouse(machine);
    Call(mouse, {});
    // Function 8 limits y to 1 through 399, so the lowest row of pixels, 0, can no longer be
    // reported.
    Call(mouse, {.m1 = 8, .m2 = 0, .m3 = 1, .m4 = 399});
    struct Case {
        int button;  // -1 for none
        int x, y;
        std::int16_t wantButtons, wantX, wantY;
    };
    const Case cases[] = {
        {-1, 632, 399, 0, 632, 399},
        {0, 8, 0, 1, 8, 1},  // y clamped to the range's 1
        {1, 700, 500, 2, 639, 399},
        {2, 100, 200, 4, 100, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        machine.Mouse().NotifyMoved(c.x, c.y);
        // This also releases the button of the case before. Its press was already read by that
        // case's call, so it leaves no trace in the next mask. Button b shows as bit b: button 2
        // gives 4.
        for (int b = 0; b < 3; ++b) machine.Mouse().NotifyButton(b, b == c.button);
        const Words got = Call(mouse, {.m1 = 3});
        EXPECT_EQ(got.m2, c.wantButtons);
        EXPECT_EQ(got.m3, c.wantX);
        EXPECT_EQ(got.m4, c.wantY);
    }
}

TEST(MouseCall, BufferFunctionsPassTheirWordsAndLeaveTheFourthAlone) {
    ScriptedHost host;
    pc::Machine machine(host);
    MouseInterface mouse(machine);
    Call(mouse, {});
    std::array<std::int16_t, 4> words = {11, 22, 33, 44};
    std::int16_t m1 = 16, m2 = 0, m3 = 5;
    MouseCall(mouse, m1, m2, m3, words);
    EXPECT_EQ(words, (std::array<std::int16_t, 4>{11, 22, 33, 44}));
    EXPECT_EQ(m3, 11);  // CX came from the group's first word, not from m3
}

TEST(MouseCursor, ShowAndHideCountAndDoNothingWithoutADriver) {
    ScriptedHost host;
    pc::Machine machine(host);
    MouseInterface mouse(machine);
    data::AppState state;
    state.mousePresent = Call(mouse, {}).m1;
    EXPECT_FALSE(machine.Mouse().CursorVisible());
    // The second show adds nothing once the cursor is visible, so the single hide below is enough
    // to hide it.
    ShowMouseCursor(mouse, state);
    ShowMouseCursor(mouse, state);
    EXPECT_TRUE(machine.Mouse().CursorVisible());
    HideMouseCursor(mouse, state);
    EXPECT_FALSE(machine.Mouse().CursorVisible());
    ShowMouseCursor(mouse, state);
    EXPECT_TRUE(machine.Mouse().CursorVisible());

    // With no mouse noted in the state, the hide never reaches the driver and the cursor stays as
    // it was.
    state.mousePresent = 0;
    HideMouseCursor(mouse, state);
    EXPECT_TRUE(machine.Mouse().CursorVisible());
}

// Cells are 8 by 8: x 300 gives column 300 / 8 = 37, and y 180 gives row 180 / 8 + 1 = 23.
TEST(CellOfPosition, ColumnFromZeroRowFromOne) {
    struct Case {
        std::int16_t x, y;
        int column, row;
    };
    const Case cases[] = {
        {0, 1, 0, 1}, {632, 399, 79, 50}, {7, 7, 0, 1}, {8, 8, 1, 2}, {300, 180, 37, 23}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        const ClickCell cell = CellOfPosition(c.x, c.y);
        EXPECT_EQ(cell.column, c.column);
        EXPECT_EQ(cell.row, c.row);
    }
}

}  // namespace
}  // namespace mkv::input

namespace mkv::input {
namespace {

// A press is kept until a call has reported it, even if the button is up again by then; the
// following call reports it released. Once a press has been reported, a release takes effect in
// the very next call.
TEST(MouseCall, AClickQuickerThanThePollingIsStillSeenOnce) {
    host::ScriptedHost host;
    pc::Machine machine(host);
    MouseInterface mouse(machine);
    Call(mouse, {});
    machine.Mouse().NotifyButton(0, true);
    machine.Mouse().NotifyButton(0, false);  // both before the program asks
    EXPECT_EQ(Call(mouse, {.m1 = 3}).m2, 1);
    EXPECT_EQ(Call(mouse, {.m1 = 3}).m2, 0);
    machine.Mouse().NotifyButton(1, true);  // a press seen, then released: up at once
    EXPECT_EQ(Call(mouse, {.m1 = 3}).m2, 2);
    machine.Mouse().NotifyButton(1, false);
    EXPECT_EQ(Call(mouse, {.m1 = 3}).m2, 0);
}

}  // namespace
}  // namespace mkv::input
