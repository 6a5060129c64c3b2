/*
 * Prints through a TextScreen and reads back the cells and the print position that the machine's
 * video then holds. The fixture sets the text mode and clears the screen before each test, so a
 * test states only its own colours and cursor. Rows and columns count from 1, and column 81 is
 * where the cursor stands after a full row.
 */
#include "screen/text_screen.h"

#include <gtest/gtest.h>

#include "host/scripted/scripted_host.h"

namespace mkv::screen {
namespace {

using host::RowText;

class TextScreenTest : public ::testing::Test {
  protected:
    TextScreenTest() : machine(host), screen(machine) {
        screen.SetTextMode();
        screen.ClearScreen();
    }
    const pc::VideoBytes& Cells() { return machine.Video().Shown(); }
    pc::PrintState Cursor() { return machine.Video().Print(); }

    host::ScriptedHost host;
    pc::Machine machine;
    TextScreen screen;
};

TEST_F(TextScreenTest, ClearScreenBlanksInTheCurrentColoursAndHomesTheCursor) {
    screen.SetColor(15, 4);
    screen.MoveCursor(7, 9);
    screen.ClearScreen();
    // The last cell shows that clearing reaches the far corner; 4Fh is 4 * 16 + 15.
    EXPECT_EQ(pc::CellAt(Cells(), 50, 80), (pc::TextCell{' ', 0x4F}));
    EXPECT_EQ(Cursor().row, 1);
    EXPECT_EQ(Cursor().column, 1);
}

TEST_F(TextScreenTest, SetColorMakesTheAttribute) {
    screen.SetColor(8, 7);
    screen.PrintText("a");
    EXPECT_EQ(pc::CellAt(Cells(), 1, 1).attribute, 0x78);
    screen.SetColor(15, 4);
    screen.PrintText("b");
    EXPECT_EQ(pc::CellAt(Cells(), 1, 2).attribute, 0x4F);
}

// Text that would pass column 80 moves to the next row first, unless it already starts in column
// 1: 10 characters fit from 71 but not from 72, where the last would need column 81.
TEST_F(TextScreenTest, WrapRules) {
    struct Case {
        const char* what;
        int row, column;
        std::string text;
        bool line;
        int wantRow, wantColumn;  // where the text's first character lands
        int endRow, endColumn;    // the cursor afterwards
    };
    const std::string eighty(80, 'x');
    const Case cases[] = {
        {"fits", 5, 10, "abc", false, 5, 10, 5, 13},
        {"fits to column 80", 5, 71, std::string(10, 'y'), false, 5, 71, 5, 81},
        {"too long moves first", 5, 72, std::string(10, 'y'), false, 6, 1, 6, 11},
        {"line after", 5, 10, "abc", true, 5, 10, 6, 1},
        {"full row then line", 5, 1, eighty, true, 5, 1, 6, 1},
        {"long from column 1 wraps", 5, 1, eighty + "zz", false, 5, 1, 6, 3},
        {"empty line", 5, 10, "", true, 5, 10, 6, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, characters left by an earlier case could satisfy the check.
        screen.ClearScreen();
        screen.MoveCursor(c.row, c.column);
        if (c.line) {
            screen.PrintLine(c.text);
        } else {
            screen.PrintText(c.text);
        }
        if (!c.text.empty()) {
            EXPECT_EQ(pc::CellAt(Cells(), c.wantRow, c.wantColumn).character,
                      static_cast<std::uint8_t>(c.text[0]));
        }
        EXPECT_EQ(Cursor().row, c.endRow);
        EXPECT_EQ(Cursor().column, c.endColumn);
    }
}

TEST_F(TextScreenTest, LinesFromRows49And50ScrollRows1To49AndRow50Stays) {
    screen.MoveCursor(1, 1);
    screen.PrintText("top");
    screen.MoveCursor(2, 1);
    screen.PrintText("second");
    screen.MoveCursor(50, 1);
    screen.PrintText("bottom");
    screen.SetColor(0, 4);
    screen.MoveCursor(49, 1);
    // The line is written first, then rows 1 to 49 scroll up by one: second goes from 2 to 1, last
    // from 49 to 48, and the fresh row 49 takes the current colours, 40h.
    screen.PrintLine("last");
    EXPECT_EQ(RowText(Cells(), 1, 1, 6), "second");
    EXPECT_EQ(RowText(Cells(), 48, 1, 4), "last");
    EXPECT_EQ(RowText(Cells(), 49, 1, 4), "    ");
    EXPECT_EQ(pc::CellAt(Cells(), 49, 1).attribute, 0x40);
    EXPECT_EQ(RowText(Cells(), 50, 1, 6), "bottom");
    EXPECT_EQ(Cursor().row, 49);

    // A line on row 50 is also written in place; then the rows above scroll and the cursor goes to
    // 49, so last moves on to 47.
    screen.MoveCursor(50, 10);
    screen.PrintLine("x");
    EXPECT_EQ(RowText(Cells(), 50, 1, 10), "bottom   x");
    EXPECT_EQ(Cursor().row, 49);
    EXPECT_EQ(RowText(Cells(), 47, 1, 4), "last");
}

}  // namespace
}  // namespace mkv::screen
