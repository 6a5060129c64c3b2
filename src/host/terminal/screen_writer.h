#pragma once
// The terminal's screen as the bytes sent so far have left it, and the fewest bytes that change
// it: each cursor move the cheapest the terminal offers, colours and attributes sent only where
// they change, and a band of rows scrolled by the terminal itself, within left and right
// margins where it has them. The scroll region and the margins stay set between scrolls, so a
// run of scrolls costs a line feed each; every move and write keeps to what they allow.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/terminal/terminal_bytes.h"
#include "pc/text_cell.h"

namespace mkv::host {

// A cell as the terminal shows it: as the PC's video buffer holds one (the code page 437 glyph,
// then its attribute, which is its style), or blank in the terminal's own colours, or unknown.
using ShownCell = std::uint32_t;
constexpr int kTerminalColours = 256;  // the style of cells the picture never has
constexpr ShownCell kUnknownCell = 0xFFFFFFFF;
constexpr ShownCell MakeCell(std::uint8_t glyph, int style) {
    return glyph | static_cast<ShownCell>(style) << 8;
}
constexpr std::uint8_t GlyphOf(ShownCell cell) {
    return static_cast<std::uint8_t>(cell & 0xFF);
}
constexpr int StyleOf(ShownCell cell) {
    return static_cast<int>(cell >> 8);
}

// The picture the PC shows, cell by cell, row after row.
constexpr std::size_t kPictureCells =
    static_cast<std::size_t>(pc::kScreenColumns) * pc::kScreenRows;
using Picture = std::array<ShownCell, kPictureCells>;
using PictureView = std::span<const ShownCell, kPictureCells>;

// Rows and columns of the picture counted from 1, both ends included.
struct Band {
    int top = 1;
    int bottom = pc::kScreenRows;
    int left = 1;
    int right = pc::kScreenColumns;
    bool operator==(const Band&) const = default;
};

// A way from the cursor to a row, or along a row to a column: bytes sent some number of times,
// or the cells between sent again.
struct CursorWay {
    std::string_view bytes{};
    int times = 0;  // 0: no way at all
    bool resend = false;
    std::size_t size = 0;
};

// Copied freely: the presenter tries a change on copies and keeps the cheapest.
class ScreenWriter {
  public:
    // The bytes must outlive the writer and its copies, which share them.
    explicit ScreenWriter(TerminalBytes& bytes);

    // The terminal's size: the picture stands at its top-left. Everything is unknown again.
    void Resize(int columns, int rows);
    // Nothing of the screen is known any more (the terminal was someone else's meanwhile).
    void Forget();
    // The terminal said it has left and right margins.
    void UseMargins() { marginsAvailable_ = true; }
    bool MarginsAvailable() const { return marginsAvailable_; }

    // Whether the terminal can scroll the band by itself, up (shift > 0) or down.
    bool CanScroll(const Band& band, int shift) const;
    // Scrolls the band's rows up by `shift` (down when negative); the rows it leaves are blank,
    // in `blankStyle` where the terminal erases in the current colours.
    void Scroll(const Band& band, int shift, int blankStyle);
    // Whole rows scrolled, with no margins.
    bool FullWidth(const Band& band) const;
    // Sends every cell that differs from the picture, row after row.
    void Update(PictureView want);
    // The same, style after style: first the cells the pen draws, then each other style's,
    // in the order their first cells come, row after row. Where many cells changed, sends
    // nothing and says so.
    bool UpdateByStyle(PictureView want);
    // Whether UpdateByStyle would send other bytes than Update: not where it would send
    // nothing, nor where the cells that changed are all in the first style it takes (then it
    // takes them row after row, as Update does).
    bool StylesChangeTheOrder(PictureView want) const;
    // Every cell blank in the terminal's own colours, the scroll region and margins reset.
    void Clear();
    // Lines of plain text from the top-left in the terminal's own colours; the picture is then
    // unknown.
    void Notice(const std::vector<std::string>& lines);

    std::string& Output() { return out_; }
    PictureView Shown() const { return PictureView(shown_.data(), kPictureCells); }

  private:
    int Send(int row, int column, ShownCell cell);
    int Put(int row, int column, ShownCell cell);
    int WriteRun(int row, int column, ShownCell cell);
    bool Fits(ShownCell cell) const;
    void PutLastCell(ShownCell cell);
    void Glyph(ShownCell cell);
    void SetPen(int style);
    void MoveTo(int row, int column);
    void LoseCursor();
    bool WrapsAt(int row) const;
    using Way = CursorWay;
    Way Down(int row);
    Way Up(int row);
    Way Across(int row, int column);
    std::size_t ResendSize(int row, int column) const;
    void ResetScrolling();
    void SetRegion(int top, int bottom);
    void MarginModeOff();
    void SetMargins(int left, int right);
    void ShiftCells(const Band& band, int shift, ShownCell blank);
    ShownCell& At(int row, int column) {
        return shown_[static_cast<std::size_t>((row - 1) * pc::kScreenColumns + column - 1)];
    }
    ShownCell AtWant(PictureView want, int row, int column) const {
        return want[static_cast<std::size_t>((row - 1) * pc::kScreenColumns + column - 1)];
    }

    const Rendition& RenditionOf(int style) const { return bytes_->RenditionOf(style); }

    TerminalBytes* bytes_;
    const Terminfo* info_;
    std::string out_;
    // On the heap, so that the copy chosen moves in without a copy.
    std::vector<ShownCell> shown_ = std::vector<ShownCell>(kPictureCells, kUnknownCell);
    std::optional<PictureView> want_;  // while Update runs: what the cells must become

    int columns_ = pc::kScreenColumns;
    int rows_ = pc::kScreenRows;
    bool cursorKnown_ = false;
    int cursorRow_ = 1;
    int cursorColumn_ = 1;
    int wrapRow_ = 0;  // while the cursor is not known: the row whose last column was written
    bool penKnown_ = false;
    int pen_ = 0;
    // The scroll region and the left/right margins as set on the terminal; unknown until first
    // reset.
    bool scrollingKnown_ = false;
    int regionTop_ = 1;
    int regionBottom_ = pc::kScreenRows;
    bool marginsAvailable_ = false;
    bool marginsOn_ = false;  // the left/right margin mode
    int left_ = 1;
    int right_ = pc::kScreenColumns;
};

}  // namespace mkv::host
