/*
 * Keeps the mouse's position, buttons, range and cursor count between two callers. The host's
 * Notify calls change the position and buttons as things happen, and Interrupt picks a handler by
 * the function number in ax to read or change that state. Each new position or range goes through
 * Clamp, so the position stays inside the current range.
 */
#include "pc/mouse_driver.h"

#include <algorithm>

namespace mkv::pc {

namespace {

// Range limits are signed words: FFFFh is -1, not 65535.
int Signed(std::uint16_t word) {
    return static_cast<std::int16_t>(word);
}

}  // namespace

// The index is the function number, so the order matters; the empty entries 4 to 6 leave the
// registers alone.
const std::array<MouseDriver::Handler, 9> MouseDriver::kHandlers = {
    &MouseDriver::Reset,
    &MouseDriver::Show,
    &MouseDriver::Hide,
    &MouseDriver::PositionAndButtons,
    nullptr,
    nullptr,
    nullptr,
    &MouseDriver::HorizontalRange,
    &MouseDriver::VerticalRange,
};

void MouseDriver::NotifyMoved(int x, int y) {
    x_ = x;
    y_ = y;
    Clamp();
}

void MouseDriver::NotifyButton(int button, bool down) {
    if (button < 0 || button > 2)
        return;
    const auto bit = static_cast<std::uint16_t>(1u << button);
    if (down) {
        buttons_ |= bit;
        unseenPresses_ |= bit;
        pendingReleases_ &= static_cast<std::uint16_t>(~bit);
    } else if (unseenPresses_ & bit) {
        pendingReleases_ |= bit;
    } else {
        buttons_ &= static_cast<std::uint16_t>(~bit);
    }
}

std::optional<CellPosition> MouseDriver::TextCursorCell() const {
    if (!CursorVisible())
        return std::nullopt;
    // Unit 639 falls in column 639 / 8 + 1 = 80.
    return CellPosition{x_ / kMouseUnitsPerCell + 1, y_ / kMouseUnitsPerCell + 1};
}

void MouseDriver::Interrupt(Registers& registers) {
    if (registers.ax >= kHandlers.size())
        return;
    if (const Handler handler = kHandlers[registers.ax])
        (this->*handler)(registers);
}

void MouseDriver::Reset(Registers& registers) {
    // Without a mouse, ax = 0 is the whole answer and the driver's state is left as it was.
    if (!hostHasMouse_) {
        registers.ax = 0;
        registers.bx = 0;
        return;
    }
    visibility_ = -1;
    minX_ = 0;
    maxX_ = 639;
    minY_ = 0;
    // With 50 rows the lowest unit is 399.
    maxY_ = textRows_ * kMouseUnitsPerCell - 1;
    Clamp();
    registers.ax = 0xFFFF;
    registers.bx = 3;  // buttons
}

void MouseDriver::Show(Registers&) {
    // Capped at 0, so extra shows are not saved up, while two hides need two shows.
    visibility_ = std::min(visibility_ + 1, 0);
}

void MouseDriver::Hide(Registers&) {
    --visibility_;
}

void MouseDriver::PositionAndButtons(Registers& registers) {
    registers.bx = buttons_;
    registers.cx = static_cast<std::uint16_t>(x_);
    registers.dx = static_cast<std::uint16_t>(y_);
    buttons_ &= static_cast<std::uint16_t>(~pendingReleases_);
    unseenPresses_ = 0;
    pendingReleases_ = 0;
}

void MouseDriver::HorizontalRange(Registers& registers) {
    // The limits may come in either order; std::clamp needs the lower one first.
    minX_ = std::min(Signed(registers.cx), Signed(registers.dx));
    maxX_ = std::max(Signed(registers.cx), Signed(registers.dx));
    Clamp();
}

void MouseDriver::VerticalRange(Registers& registers) {
    minY_ = std::min(Signed(registers.cx), Signed(registers.dx));
    maxY_ = std::max(Signed(registers.cx), Signed(registers.dx));
    Clamp();
}

void MouseDriver::Clamp() {
    x_ = std::clamp(x_, minX_, maxX_);
    y_ = std::clamp(y_, minY_, maxY_);
}

}  // namespace mkv::pc
