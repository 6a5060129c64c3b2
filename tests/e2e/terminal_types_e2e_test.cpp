// The reader on each type of terminal it is shown on: xterm (with left and right margins),
// tmux's screen type, the console, and a vt100 (no colour, no mouse, no alternate screen). On
// each, an article is read a line and a page at a time, the window is shrunk and regrown, the
// reader is stopped with Ctrl-Z and brought back with fg, and it ends; what each step shows is
// what the whole picture sent again shows, cell for cell, colours included, and the same
// glyphs on every type.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/pty_terminal.h"
#include "e2e/reader_session.h"
#include "e2e/terminal_restored.h"
#include "pc/cp437.h"
#include "support/article_files.h"
#include "support/temp_dir.h"

namespace mkv::testing {
namespace {

constexpr std::string_view kDown = "\x1b[B";
constexpr std::string_view kUp = "\x1b[A";
constexpr std::string_view kPageDown = "\x1b[6~";

// Runs the reader as a job of a shell with job control, which stops it on Ctrl-Z, says so,
// and brings it back to the foreground (fg) once a line is typed: a reader stopped must have
// a parent in its session to stop at all.
const char* const kJobControl = R"(set -m
"$0"
status=$?
while [ "$status" -ge 128 ] && jobs %1 >/dev/null 2>&1; do
  echo "murkvale stopped"
  read -r line
  fg
  status=$?
done
exit "$status")";

struct TerminalType {
    const char* term;
    bool margins;
    bool mouse;
    CellColours text;  // how the article's text, white on light grey, shows
};

const TerminalType kTypes[] = {
    {"xterm-256color", true, true, {.foreground = 15, .background = 7}},
    {"screen-256color", false, true, {.foreground = 15, .background = 7}},
    {"linux", false, true, {.foreground = 7, .background = 7, .bold = true}},
    {"vt100", false, false, {.bold = true, .reverse = true}},
};

std::string Article() {
    const char* words[] = {"fog", "over", "the", "moor", "and", "a", "kettle", "on", "the", "hob"};
    std::string text;
    for (int line = 1; line <= 120; ++line) {
        std::string row = "Line " + std::to_string(line);
        for (int word = 0; word < line % 9; ++word) {
            row += ' ';
            row += words[(line + word) % 10];
        }
        text += row + "\r\n";
    }
    return text;
}

// Every cell: its glyph and how it shows (a plain blank, its background alone).
std::vector<std::string> Cells(const PtyTerminal& reader) {
    std::vector<std::string> rows;
    for (int row = 1; row <= 50; ++row) {
        std::string cells;
        for (int column = 1; column <= 80; ++column) {
            CellColours colours = reader.ColoursAt(column, row);
            const char32_t glyph = reader.GlyphAt(column, row);
            if (glyph == U' ' && !colours.bold && !colours.blink && !colours.reverse) {
                colours.foreground = -1;
                colours.foregroundRgb = 0;
            }
            pc::AppendUtf8(cells, glyph);
            cells += std::to_string(colours.foreground) + "/" + std::to_string(colours.background);
            if (colours.foreground == -2 || colours.background == -2) {
                cells += '#';
                cells += std::to_string(colours.foregroundRgb) + "/" +
                         std::to_string(colours.backgroundRgb);
            }
            cells += colours.bold ? "b" : "";
            cells += colours.blink ? "k" : "";
            cells += colours.reverse ? "r " : " ";
        }
        rows.push_back(cells);
    }
    return rows;
}

bool RowHas(const PtyTerminal& reader, int row, std::string_view text) {
    return reader.Rows()[static_cast<std::size_t>(row - 1)].find(text) != std::string::npos;
}

bool LineAtTop(PtyTerminal& reader, std::string_view key, int line) {
    std::string text = "Line ";
    text += std::to_string(line);
    text += ' ';
    return Type(reader, key, [&] { return RowHas(reader, 23, text); });
}

TEST(TerminalTypesEndToEnd, ReadResizeSuspendAndEndOnEveryType) {
    std::vector<std::string> xtermRows;
    for (const TerminalType& type : kTypes) {
        SCOPED_TRACE(type.term);
        TempDir dir;
        WriteMinimalIssue(dir.Path());
        dir.Write("ENTRY.ART", PackedArticle(Article()));
        PtyTerminal reader({.directory = dir.Path(),
                            .term = type.term,
                            .command = {"bash", "-c", kJobControl, MKV_BINARY_DIR "/murkvale"},
                            .margins = type.margins});
        ASSERT_TRUE(reader.WaitForText(type.mouse ? "Mouse Driver found" : "No Mouse Drive"));
        EXPECT_EQ(reader.MouseReporting(), type.mouse);
        reader.Send("x");
        ASSERT_TRUE(reader.WaitUntil([&] {
            return !reader.ScreenContains("MURKVALE Setup") && RowHas(reader, 47, "Info");
        }));

        // A line at a time down and up, a page down, and on a line.
        ASSERT_TRUE(LineAtTop(reader, "\r", 1));
        for (const int line : {2, 3, 4}) ASSERT_TRUE(LineAtTop(reader, kDown, line));
        ASSERT_TRUE(LineAtTop(reader, kUp, 3));
        ASSERT_TRUE(LineAtTop(reader, kPageDown, 22));
        ASSERT_TRUE(LineAtTop(reader, kDown, 23));
        const CellColours text = reader.ColoursAt(8, 23);  // the L of the top line
        EXPECT_EQ(text.foreground, type.text.foreground);
        EXPECT_EQ(text.background, type.text.background);
        EXPECT_EQ(text.bold, type.text.bold);
        EXPECT_EQ(text.reverse, type.text.reverse);
        if (xtermRows.empty()) {
            xtermRows = reader.Rows();
        } else {
            EXPECT_EQ(reader.Rows(), xtermRows);
        }

        // Shrunk to the notice and regrown: the whole picture again, as the changes left it.
        const auto cells = Cells(reader);
        reader.Resize(70, 40);
        ASSERT_TRUE(reader.WaitForText("this one is 70 x 40."));
        reader.Resize(80, 50);
        ASSERT_TRUE(reader.WaitUntil([&] { return Cells(reader) == cells; }));

        // Stopped: the terminal is the shell's again. Back in the foreground: the picture again.
        reader.Send("\x1a");
        ASSERT_TRUE(reader.WaitForText("murkvale stopped"));
        EXPECT_TRUE(reader.CookedMode());
        EXPECT_FALSE(reader.AltScreen());
        EXPECT_FALSE(reader.MouseReporting());
        EXPECT_TRUE(reader.CursorVisible());
        reader.Send("\r");
        ASSERT_TRUE(reader.WaitUntil([&] { return Cells(reader) == cells; }));
        EXPECT_FALSE(reader.CookedMode());
        EXPECT_EQ(reader.MouseReporting(), type.mouse);
        ASSERT_TRUE(LineAtTop(reader, kDown, 24));

        ASSERT_TRUE(EscUntilEnded(reader));
        EXPECT_EQ(reader.ExitCode(), 0);
        EXPECT_FALSE(reader.AltScreen());
        EXPECT_FALSE(reader.MouseReporting());
        EXPECT_TRUE(reader.CursorVisible());
        EXPECT_TRUE(reader.CookedMode());
    }
}

}  // namespace
}  // namespace mkv::testing
