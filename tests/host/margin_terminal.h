#pragma once
// A terminal in memory that keeps xterm's rules for the left and right margins, which libvterm
// leaves out: a glyph written at the right margin wraps the next one to the left margin, the
// cursor steps stop at the margins from their side, a line feed scrolls only inside them.
// Glyphs only, and only the controls the presenter sends an xterm (the repeat as well, of a
// character of one byte alone, as tmux has it); for the tests that must catch a move or a write
// the margins would turn aside.

#include <string>
#include <string_view>
#include <vector>

namespace mkv::testing {

class MarginTerminal {
  public:
    MarginTerminal(int columns, int rows);

    void Feed(std::string_view bytes);
    // Counted from 1; U+0020 where nothing was written.
    char32_t GlyphAt(int column, int row) const;

  private:
    void Control(char byte);
    void Sequence(char final);
    void Print(char32_t glyph);
    void Index();
    void ReverseIndex();
    void ScrollUp(int lines);
    void ScrollDown(int lines);
    void InsertBlanks(int count);
    int Parameter(std::size_t index, int fallback) const;
    int LineLeft() const { return marginMode_ && column_ >= left_ ? left_ : 1; }
    int LineRight() const { return marginMode_ && column_ <= right_ ? right_ : columns_; }
    bool InMargins() const { return !marginMode_ || (column_ >= left_ && column_ <= right_); }
    char32_t& Cell(int column, int row) {
        return cells_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)];
    }

    int columns_;
    int rows_;
    std::vector<char32_t> cells_;
    int row_ = 1;
    int column_ = 1;
    bool wrapNext_ = false;
    char32_t lastGlyph_ = U' ';  // what a repeat repeats
    bool autoWrap_ = true;
    bool insert_ = false;
    bool marginMode_ = false;
    int top_ = 1;
    int bottom_;
    int left_ = 1;
    int right_;

    enum class State { kGround, kEscape, kCharset, kCsi };
    State state_ = State::kGround;
    std::string parameters_;
    char32_t codePoint_ = 0;
    int pending_ = 0;  // UTF-8 continuation bytes still to come
};

}  // namespace mkv::testing
