#pragma once
// The resident mouse driver behind interrupt 33h, for the functions the program uses:
// 0 reset, 1 show, 2 hide, 3 position and buttons, 7 and 8 the horizontal and vertical range.
// Positions are in driver units, 8 to a text cell. The host reports what the real mouse does
// through the Notify calls; the program only asks, through the interrupt.
//
// Reference: the published int 33h interface (Ralf Brown's Interrupt List, INT 33).

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "pc/text_cell.h"

namespace mkv::pc {

// Registers as the interrupt sees them.
struct Registers {
    std::uint16_t ax = 0;
    std::uint16_t bx = 0;
    std::uint16_t cx = 0;
    std::uint16_t dx = 0;
    std::uint16_t si = 0;
    std::uint16_t di = 0;
    // The caller's words that ES:DX points at, for the functions that take a buffer.
    std::span<std::int16_t> buffer{};
};

inline constexpr int kMouseUnitsPerCell = 8;

class MouseDriver {
  public:
    explicit MouseDriver(bool hostHasMouse) : hostHasMouse_(hostHasMouse) {}

    // The host's side. A button is 0 left, 1 right, 2 middle. A press is never lost: when a
    // button comes up before any position call saw it down, the next call still reports it
    // down and the release takes effect after that call.
    void NotifyMoved(int x, int y);
    void NotifyButton(int button, bool down);

    // Interrupt 33h. Functions the driver does not know leave the registers as they are.
    void Interrupt(Registers& registers);

    bool CursorVisible() const { return visibility_ == 0; }
    // The cell the text cursor is drawn on while it is visible.
    std::optional<CellPosition> TextCursorCell() const;
    int X() const { return x_; }
    int Y() const { return y_; }
    std::uint16_t Buttons() const { return buttons_; }
    // The text rows of the current mode, for the default vertical range of a reset.
    void SetTextRows(int rows) { textRows_ = rows; }

  private:
    using Handler = void (MouseDriver::*)(Registers&);
    void Reset(Registers& registers);
    void Show(Registers& registers);
    void Hide(Registers& registers);
    void PositionAndButtons(Registers& registers);
    void HorizontalRange(Registers& registers);
    void VerticalRange(Registers& registers);
    void Clamp();

    static const std::array<Handler, 9> kHandlers;

    bool hostHasMouse_;
    int textRows_ = 25;
    int visibility_ = -1;  // the cursor shows at 0; each hide takes one off, each show adds one
    int x_ = 0;
    int y_ = 0;
    int minX_ = 0;
    int maxX_ = 639;
    int minY_ = 0;
    int maxY_ = 199;
    std::uint16_t buttons_ = 0;
    std::uint16_t unseenPresses_ = 0;    // down since the last position call
    std::uint16_t pendingReleases_ = 0;  // up again before any call saw them down
};

}  // namespace mkv::pc
