#pragma once
// The program's only way to the mouse: four 16-bit words handed to the driver through
// interrupt 33h and its register results handed back in the same words.

#include <cstdint>
#include <span>

#include "data/app_state.h"
#include "pc/machine.h"

namespace mkv::input {

// MouseCall's own data.
struct MouseInterface {
    explicit MouseInterface(pc::Machine& pcMachine) : machine(pcMachine) {}
    pc::Machine& machine;
    // 1 once a reset has found the interrupt vector set; a reset that found none looks again.
    std::int16_t driverVectorSeen = 0;
};

// m1 carries the function in and AX out; m2, m3 and m4 carry BX, CX and DX. For functions 9,
// 12, 16 and 18, m4 is the first of a group of words: DX addresses it (9, 18), or DX is its
// second word (12), or CX, DX, SI and DI are its four words (16); those leave m4 unchanged.
// Words the group lacks count as 0.
void MouseCall(MouseInterface& mouse, std::int16_t& m1, std::int16_t& m2, std::int16_t& m3,
               std::span<std::int16_t> m4);
void MouseCall(MouseInterface& mouse, std::int16_t& m1, std::int16_t& m2, std::int16_t& m3,
               std::int16_t& m4);

// Function 3: the buttons held (nonzero while any is down) and the position.
struct MouseReport {
    std::int16_t buttons = 0;
    std::int16_t x = 0;
    std::int16_t y = 0;
};
MouseReport AskMouse(MouseInterface& mouse);

// The driver's cursor on and off; nothing without a driver.
void ShowMouseCursor(MouseInterface& mouse, const data::AppState& state);
void HideMouseCursor(MouseInterface& mouse, const data::AppState& state);

// A driver position as a screen cell: the column counted from 0, the row from 1.
struct ClickCell {
    int column = 0;
    int row = 1;
};
ClickCell CellOfPosition(std::int16_t x, std::int16_t y);

}  // namespace mkv::input
