#pragma once
// The text screen's console operations: the print position and colour, and printing with the
// screen's wrap and scroll rules. Printed text goes through here; only the picture renderer
// writes the video buffer directly.

#include <string_view>

#include "pc/machine.h"

namespace mkv::screen {

class TextScreen {
  public:
    explicit TextScreen(pc::Machine& machine) : machine_(machine) {}

    // 80 columns by 50 rows of colour text; "Illegal function call" when the display cannot.
    void SetTextMode();
    // Every cell blank in the current colours; the cursor to row 1, column 1.
    void ClearScreen();
    void SetColor(int foreground, int background);
    void MoveCursor(int row, int column);
    // A text longer than the rest of the row starts on the next row, unless the cursor is in
    // column 1; a character past column 80 goes to column 1 of the next row.
    void PrintText(std::string_view text);
    // PrintText, then column 1 of the next row.
    void PrintLine(std::string_view text);

  private:
    pc::PrintState& State() { return machine_.Video().Print(); }
    pc::Machine& machine_;
};

}  // namespace mkv::screen
