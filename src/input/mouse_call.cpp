/*
 * Every mouse request takes one path: signed words are loaded into registers, the interrupt is
 * raised, and the results are copied back into the same words. The report and cursor functions are
 * thin callers of that path, while the cell conversion is plain arithmetic. The only state kept
 * between calls is the flag saying that the interrupt vector has been found.
 */
#include "input/mouse_call.h"

namespace mkv::input {

namespace {

constexpr std::uint8_t kMouseInterrupt = 0x33;

std::uint16_t Word(std::int16_t value) {
    return static_cast<std::uint16_t>(value);
}
std::int16_t Signed(std::uint16_t value) {
    return static_cast<std::int16_t>(value);
}
std::uint16_t WordAt(std::span<std::int16_t> words, std::size_t index) {
    return index < words.size() ? Word(words[index]) : 0;
}

bool TakesBuffer(std::int16_t function) {
    return function == 9 || function == 12 || function == 16 || function == 18;
}

pc::Registers LoadRegisters(std::int16_t m1, std::int16_t m2, std::int16_t m3,
                            std::span<std::int16_t> m4) {
    pc::Registers registers{.ax = Word(m1), .bx = Word(m2), .cx = Word(m3), .dx = WordAt(m4, 0)};
    switch (m1) {
        case 9:
        case 18:
            registers.dx = 0;
            registers.buffer = m4;
            break;
        case 12:
            registers.dx = WordAt(m4, 1);
            break;
        case 16:
            // With 10, 20, 30 and 40 in m4, these four registers get those values in order, and
            // the CX taken from m3 is overwritten.
            registers.cx = WordAt(m4, 0);
            registers.dx = WordAt(m4, 1);
            registers.si = WordAt(m4, 2);
            registers.di = WordAt(m4, 3);
            break;
        default:
            break;
    }
    return registers;
}

}  // namespace

void MouseCall(MouseInterface& mouse, std::int16_t& m1, std::int16_t& m2, std::int16_t& m3,
               std::span<std::int16_t> m4) {
    // A null vector leads to no driver, so the interrupt is not raised and the answer is given
    // here, with m3 and m4 untouched.
    if (m1 == 0 && mouse.driverVectorSeen == 0) {
        const pc::FarPointer vector = mouse.machine.InterruptVector(kMouseInterrupt);
        if (vector.segment == 0 && vector.offset == 0) {
            m2 = -1;
            m1 = 0;
            return;
        }
        mouse.driverVectorSeen = 1;
    }
    // Kept because m1 is overwritten with AX, while the choice of whether m4 receives DX depends
    // on the function asked for.
    const std::int16_t function = m1;
    pc::Registers registers = LoadRegisters(m1, m2, m3, m4);
    mouse.machine.Interrupt(kMouseInterrupt, registers);
    if (!TakesBuffer(function) && !m4.empty())
        m4[0] = Signed(registers.dx);
    m3 = Signed(registers.cx);
    m2 = Signed(registers.bx);
    m1 = Signed(registers.ax);
}

void MouseCall(MouseInterface& mouse, std::int16_t& m1, std::int16_t& m2, std::int16_t& m3,
               std::int16_t& m4) {
    MouseCall(mouse, m1, m2, m3, std::span<std::int16_t>(&m4, 1));
}

namespace {

void CursorCall(MouseInterface& mouse, const data::AppState& state, std::int16_t function) {
    if (state.mousePresent == 0)
        return;
    std::int16_t m1 = function, m2 = 0, m3 = 0, m4 = 0;
    MouseCall(mouse, m1, m2, m3, m4);
}

}  // namespace

MouseReport AskMouse(MouseInterface& mouse) {
    std::int16_t m1 = 3, m2 = 0, m3 = 0, m4 = 0;
    MouseCall(mouse, m1, m2, m3, m4);
    return {m2, m3, m4};
}

void ShowMouseCursor(MouseInterface& mouse, const data::AppState& state) {
    CursorCall(mouse, state, 1);
}

void HideMouseCursor(MouseInterface& mouse, const data::AppState& state) {
    CursorCall(mouse, state, 2);
}

ClickCell CellOfPosition(std::int16_t x, std::int16_t y) {
    // Positions are never negative inside the driver's ranges; floor keeps any others sane.
    auto floorDiv = [](int value) { return value >= 0 ? value / 8 : -((-value + 7) / 8); };
    // x = 79 and y = 16 give column 9 and row 3; x = -1 gives -((1 + 7) / 8) = -1, where plain
    // division would give 0.
    return {floorDiv(x), floorDiv(y) + 1};
}

}  // namespace mkv::input
