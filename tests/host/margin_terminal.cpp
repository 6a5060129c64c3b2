/*
 * Plays the bytes of a terminal stream on a grid of code points. Feed sorts them into glyphs,
 * control bytes and escape sequences and hands each on to Print, Control or Sequence, which share
 * one cursor, scroll region, pair of margins and delayed wrap. The parser's state is kept in
 * members, so a sequence or a UTF-8 character may be split between two calls of Feed. GlyphAt then
 * reads what the grid holds.
 */
#include "host/margin_terminal.h"

#include <algorithm>

namespace mkv::testing {

// The region and the margins begin as the whole screen, so scrolling works before any sequence
// sets them.
MarginTerminal::MarginTerminal(int columns, int rows)
    : columns_(columns),
      rows_(rows),
      cells_(static_cast<std::size_t>(columns * rows), U' '),
      bottom_(rows),
      right_(columns) {}

// Cells lie row by row: on 80 columns, column 1 of row 2 is index 80. Nothing is checked here, so
// both numbers must be on the screen.
char32_t MarginTerminal::GlyphAt(int column, int row) const {
    return cells_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)];
}

void MarginTerminal::Feed(std::string_view bytes) {
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        switch (state_) {
            case State::kEscape:
                state_ = State::kGround;
                if (c == '[') {
                    state_ = State::kCsi;
                    parameters_.clear();
                } else if (c == '(' || c == ')') {
                    state_ = State::kCharset;
                } else if (c == 'M') {
                    ReverseIndex();
                }
                continue;
            case State::kCharset:
                // The byte that names the set is swallowed, or it would be printed as a glyph.
                state_ = State::kGround;
                continue;
            case State::kCsi:
                // The final byte ends the sequence; whatever came before it, a leading '?'
                // included, is gathered for Sequence.
                if (byte >= 0x40 && byte <= 0x7E) {
                    state_ = State::kGround;
                    Sequence(c);
                } else {
                    parameters_ += c;
                }
                continue;
            case State::kGround:
                break;
        }
        if (pending_ > 0 && (byte & 0xC0) == 0x80) {
            codePoint_ = codePoint_ << 6 | (byte & 0x3F);
            if (--pending_ == 0)
                Print(codePoint_);
        } else if (byte == 0x1B) {
            state_ = State::kEscape;
        } else if (byte < 0x20) {
            Control(c);
        } else if (byte < 0x80) {
            Print(byte);
        } else {
            // The lead byte tells how many bytes follow and gives the top bits. E2 96 88 starts
            // with 2 pending and the value 2, grows to 0x96, then to 0x2588, which is printed.
            pending_ = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : 1;
            codePoint_ = byte & (byte >= 0xF0 ? 0x07 : byte >= 0xE0 ? 0x0F : 0x1F);
        }
    }
}

void MarginTerminal::Control(char byte) {
    switch (byte) {
        case '\b':
            wrapNext_ = false;
            column_ = std::max(LineLeft(), column_ - 1);
            break;
        case '\r':
            wrapNext_ = false;
            column_ = LineLeft();
            break;
        case '\n':
            Index();
            break;
        default:
            break;
    }
}

// Takes the field at index, counted from 0, between semicolons. With "5;20", index 1 gives 20 and
// index 2 the fallback; an empty field, one not all digits, or 0 gives the fallback too.
int MarginTerminal::Parameter(std::size_t index, int fallback) const {
    std::size_t start = 0;
    for (std::size_t i = 0; i < index; ++i) {
        start = parameters_.find(';', start);
        if (start == std::string::npos)
            return fallback;
        ++start;
    }
    const std::string field = parameters_.substr(start, parameters_.find(';', start) - start);
    if (field.empty() || field.find_first_not_of("0123456789") != std::string::npos)
        return fallback;
    const int value = std::stoi(field);
    return value == 0 ? fallback : value;
}

void MarginTerminal::Sequence(char final) {
    const bool isPrivate = parameters_.starts_with('?');
    if (isPrivate)
        parameters_.erase(0, 1);
    const int first = Parameter(0, 1);
    // These leave the cursor where it is, so a wrap still due survives them: a colour change after
    // the last column must not cancel it.
    const bool keepsWrap = final == 'm' || final == 'h' || final == 'l' || final == 'p' ||
                           final == 't' || final == 'b';
    if (!keepsWrap)
        wrapNext_ = false;
    switch (final) {
        case 'H':
            row_ = std::clamp(first, 1, rows_);
            column_ = std::clamp(Parameter(1, 1), 1, columns_);
            break;
        case 'G':
            column_ = std::clamp(first, 1, columns_);
            break;
        case 'd':
            row_ = std::clamp(first, 1, rows_);
            break;
        case 'C':
            column_ = std::min(column_ + first, LineRight());
            break;
        case 'D':
            column_ = std::max(column_ - first, LineLeft());
            break;
        case 'A':
            // The region's top stops only a cursor that starts at or below it; from above, the
            // step runs on to row 1.
            row_ = std::max(row_ - first, row_ >= top_ ? top_ : 1);
            break;
        case 'B':
            row_ = std::min(row_ + first, row_ <= bottom_ ? bottom_ : rows_);
            break;
        case 'r':
            top_ = first;
            bottom_ = Parameter(1, rows_);
            row_ = column_ = 1;
            break;
        case 's':
            if (marginMode_) {
                left_ = first;
                right_ = Parameter(1, columns_);
                row_ = column_ = 1;
            }
            break;
        case 'S':
            ScrollUp(first);
            break;
        case 'T':
            ScrollDown(first);
            break;
        case '@':
            InsertBlanks(first);
            break;
        case 'J':
            std::fill(cells_.begin(), cells_.end(), U' ');
            break;
        case 'b':
            // As tmux: only a character of one byte is repeated.
            for (int i = 0; i < first && lastGlyph_ < 0x80; ++i) Print(lastGlyph_);
            break;
        case 'h':
        case 'l': {
            const bool on = final == 'h';
            // Read again with fallback 0, since first would turn a missing mode into 1.
            const int mode = Parameter(0, 0);
            if (isPrivate && mode == 69) {
                marginMode_ = on;
                // Switching the mode either way puts the margins back to the full width, so old
                // ones never return.
                left_ = 1;
                right_ = columns_;
            } else if (isPrivate && mode == 7) {
                autoWrap_ = on;
            } else if (!isPrivate && mode == 4) {
                insert_ = on;
            }
            break;
        }
        default:
            break;
    }
}

void MarginTerminal::Print(char32_t glyph) {
    // The wrap is put off until another glyph comes, so filling the last cell scrolls nothing by
    // itself. The column moves first because Index judges by it whether the cursor is within the
    // margins.
    if (wrapNext_ && autoWrap_) {
        wrapNext_ = false;
        column_ = LineLeft();
        Index();
    }
    if (insert_)
        InsertBlanks(1);
    Cell(column_, row_) = glyph;
    lastGlyph_ = glyph;
    if (column_ == LineRight()) {
        // With automatic wrap off the cursor just stays, and the next glyph overwrites this cell.
        wrapNext_ = autoWrap_;
    } else {
        ++column_;
    }
}

void MarginTerminal::Index() {
    wrapNext_ = false;
    if (row_ == bottom_ && InMargins()) {
        ScrollUp(1);
    } else if (row_ < rows_) {
        ++row_;
    }
}

void MarginTerminal::ReverseIndex() {
    wrapNext_ = false;
    if (row_ == top_ && InMargins()) {
        ScrollDown(1);
    } else if (row_ > 1) {
        --row_;
    }
}

// Uses the margins themselves, not LineLeft and LineRight, as the cursor's column has no say here.
// Rows are copied from the top down so that each source is read before it is overwritten: in
// region 23 to 42, one line up gives row 23 what 24 held and blanks 42.
void MarginTerminal::ScrollUp(int lines) {
    const int left = marginMode_ ? left_ : 1;
    const int right = marginMode_ ? right_ : columns_;
    for (int row = top_; row <= bottom_; ++row) {
        for (int column = left; column <= right; ++column) {
            Cell(column, row) = row + lines <= bottom_ ? Cell(column, row + lines) : U' ';
        }
    }
}

void MarginTerminal::ScrollDown(int lines) {
    const int left = marginMode_ ? left_ : 1;
    const int right = marginMode_ ? right_ : columns_;
    // From the bottom up, for the same reason with the sources above.
    for (int row = bottom_; row >= top_; --row) {
        for (int column = left; column <= right; ++column) {
            Cell(column, row) = row - lines >= top_ ? Cell(column, row - lines) : U' ';
        }
    }
}

// Shifts the rest of the line right, working from its right end so no cell is overwritten before
// it is copied. What passes LineRight is lost and the cursor stays. With the cursor at 79 of 80,
// one blank moves that glyph into column 80.
void MarginTerminal::InsertBlanks(int count) {
    const int right = LineRight();
    for (int column = right; column >= column_; --column) {
        Cell(column, row_) = column - count >= column_ ? Cell(column - count, row_) : U' ';
    }
}

}  // namespace mkv::testing
