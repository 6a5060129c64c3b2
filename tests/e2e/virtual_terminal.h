#pragma once
// A terminal in memory (libvterm, 24-bit colour, alternate screen): what a program's output
// looks like on a screen, cell by cell, and the modes it set.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace mkv::testing {

// A cell's colours as the terminal holds them: a palette index, or -1 for the terminal's
// default colour, or -2 for a 24-bit colour given in rgb.
struct CellColours {
    int foreground = -1;
    int background = -1;
    std::uint32_t foregroundRgb = 0;
    std::uint32_t backgroundRgb = 0;
    bool blink = false;
    bool bold = false;
    bool reverse = false;
};

class VirtualTerminal {
  public:
    VirtualTerminal(int columns, int rows);
    ~VirtualTerminal();
    VirtualTerminal(const VirtualTerminal&) = delete;
    VirtualTerminal& operator=(const VirtualTerminal&) = delete;

    // A character split between two feeds waits for its last byte: libvterm misreads one whose
    // second part comes with more text after it.
    void Feed(std::string_view bytes);
    // What the terminal answers to the queries it was fed, to be sent back to the program.
    std::string TakeAnswers();
    void Resize(int columns, int rows);

    // The screen now: one UTF-8 string a row, blanks included.
    std::vector<std::string> Rows() const;
    bool ScreenContains(std::string_view text) const;
    // One row's glyphs from a column to another, counted from 1.
    std::string Text(int row, int firstColumn, int lastColumn) const;
    // Columns and rows counted from 1.
    CellColours ColoursAt(int column, int row) const;
    char32_t GlyphAt(int column, int row) const;

    bool AltScreen() const { return altScreen_; }
    bool CursorVisible() const { return cursorVisible_; }
    bool MouseReporting() const { return mouseMode_ != 0; }

  private:
    friend struct TerminalProperties;

    std::string split_;  // the start of a UTF-8 character the last feed ended in
    VTerm* vterm_ = nullptr;
    VTermScreen* screen_ = nullptr;
    int columns_;
    int rows_;
    bool altScreen_ = false;
    bool cursorVisible_ = true;
    int mouseMode_ = 0;
};

}  // namespace mkv::testing
