#include "host/terminal/screen_writer.h"

#include <algorithm>
#include <cstdlib>

#include "pc/cp437.h"

namespace mkv::host {

namespace {

// A step repeated more often than this is never cheaper than the parameter form.
constexpr int kMostSteps = 4;
// Unchanged cells are sent again to cross a gap no longer than this.
constexpr int kLongestGap = 12;
// Past this many changed cells the order of the rows is kept: a picture mostly new has few
// colours to gain and many moves to lose by another.
constexpr std::size_t kMostCellsByStyle = 400;

// The margins (DECSLRM), which terminfo does not name either.
std::string MarginsBytes(int left, int right) {
    return "\x1b[" + std::to_string(left) + ";" + std::to_string(right) + "s";
}

void Repeat(std::string& out, std::string_view step, int times) {
    for (int i = 0; i < times; ++i) out += step;
}

bool HasAttributes(const Rendition& rendition) {
    return rendition.bold || rendition.blink || rendition.reverse;
}

}  // namespace

ScreenWriter::ScreenWriter(TerminalBytes& bytes) : bytes_(&bytes), info_(&bytes.Info()) {
    Forget();
}

void ScreenWriter::Resize(int columns, int rows) {
    columns_ = columns;
    rows_ = rows;
    Forget();
}

void ScreenWriter::Forget() {
    std::fill(shown_.begin(), shown_.end(), kUnknownCell);
    LoseCursor();
    penKnown_ = false;
    scrollingKnown_ = false;
}

bool ScreenWriter::FullWidth(const Band& band) const {
    return band.left == 1 && band.right == pc::kScreenColumns;
}

bool ScreenWriter::CanScroll(const Band& band, int shift) const {
    const bool up = shift > 0;
    if ((up ? info_->ind : info_->ri).empty())
        return false;
    if (info_->csr.empty() && !(band.top == 1 && band.bottom == rows_))
        return false;
    return FullWidth(band) || marginsAvailable_;
}

void ScreenWriter::Scroll(const Band& band, int shift, int blankStyle) {
    if (!scrollingKnown_)
        ResetScrolling();
    if (FullWidth(band)) {
        if (marginsOn_)
            MarginModeOff();
    } else {
        SetMargins(band.left, band.right);
    }
    SetRegion(band.top, band.bottom);
    // The rows it leaves are erased in the current colours where the terminal says it erases
    // so, and only colours: pick ones the new rows' blanks have. Other terminals may erase
    // either way, which comes to the same where the colours have the terminal's own
    // background. Whole rows of a wider terminal reach past the picture, which stays in that.
    const bool pastThePicture = FullWidth(band) && columns_ > pc::kScreenColumns;
    const auto plain = [&](int style) {
        return !HasAttributes(RenditionOf(style)) &&
               RenditionOf(style).background == RenditionOf(kTerminalColours).background;
    };
    ShownCell blank = kUnknownCell;
    if (info_->bce && !pastThePicture && !HasAttributes(RenditionOf(blankStyle))) {
        if (!penKnown_ || bytes_->BlankStyle(pen_) != bytes_->BlankStyle(blankStyle))
            SetPen(blankStyle);
        blank = MakeCell(' ', bytes_->BlankStyle(pen_));
    } else if (penKnown_ && plain(pen_)) {
        blank = MakeCell(' ', bytes_->BlankStyle(pen_));
    } else if (pastThePicture || plain(blankStyle)) {
        SetPen(kTerminalColours);
        blank = MakeCell(' ', bytes_->BlankStyle(pen_));
    }
    const bool up = shift > 0;
    const int row = up ? band.bottom : band.top;
    int count = std::abs(shift);
    if (up && WrapsAt(row)) {
        // Just past the region's last column: a carriage return and a line feed scroll once
        // and leave the cursor at the row's start, whichever way the terminal wraps.
        out_ += info_->cr;
        out_ += info_->ind;
        cursorKnown_ = true;
        cursorRow_ = row;
        cursorColumn_ = 1;
        --count;
    }
    const bool inside = cursorKnown_ && cursorColumn_ >= band.left && cursorColumn_ <= band.right;
    MoveTo(row, inside ? cursorColumn_ : band.left);
    const std::string& step = up ? info_->ind : info_->ri;
    const std::string_view many = count > 1
                                      ? bytes_->Param(up ? TerminalBytes::Numbered::kScrollUp
                                                         : TerminalBytes::Numbered::kScrollDown,
                                                      count)
                                      : std::string_view{};
    if (!many.empty() && many.size() < step.size() * static_cast<std::size_t>(count)) {
        out_ += many;
    } else {
        Repeat(out_, step, count);
    }
    ShiftCells(band, shift, blank);
}

void ScreenWriter::ShiftCells(const Band& band, int shift, ShownCell blank) {
    const int count = std::abs(shift);
    const int columns = band.right - band.left + 1;
    const auto width = static_cast<std::size_t>(columns);
    const auto copyRow = [&](int to, int from) {
        std::copy_n(&At(from, band.left), width, &At(to, band.left));
    };
    if (shift > 0) {
        for (int row = band.top; row + count <= band.bottom; ++row) copyRow(row, row + count);
        for (int row = band.bottom - count + 1; row <= band.bottom; ++row) {
            std::fill_n(&At(row, band.left), width, blank);
        }
    } else {
        for (int row = band.bottom; row - count >= band.top; --row) copyRow(row, row - count);
        for (int row = band.top; row < band.top + count; ++row) {
            std::fill_n(&At(row, band.left), width, blank);
        }
    }
}

void ScreenWriter::Update(PictureView want) {
    want_ = want;
    for (int row = 1; row <= pc::kScreenRows; ++row) {
        const int first = (row - 1) * pc::kScreenColumns;
        const auto begin = static_cast<std::size_t>(first);
        if (std::equal(want.begin() + static_cast<long>(begin),
                       want.begin() + static_cast<long>(begin + pc::kScreenColumns),
                       shown_.begin() + static_cast<long>(begin))) {
            continue;
        }
        for (int column = 1; column <= pc::kScreenColumns; ++column) {
            const ShownCell cell = AtWant(want, row, column);
            if (At(row, column) == cell)
                continue;
            column += Send(row, column, cell) - 1;
        }
    }
    want_.reset();
}

bool ScreenWriter::StylesChangeTheOrder(PictureView want) const {
    std::size_t changed = 0;
    ShownCell first = 0;
    bool penFits = false;
    bool allFit = true;
    bool allInFirst = true;
    for (std::size_t at = 0; at < kPictureCells; ++at) {
        const ShownCell cell = want[at];
        if (cell == shown_[at])
            continue;
        if (++changed > kMostCellsByStyle)
            return false;
        if (changed == 1)
            first = cell;
        const bool fits = Fits(cell);
        penFits |= fits;
        allFit &= fits;
        allInFirst &= StyleOf(cell) == StyleOf(first) ||
                      (GlyphOf(cell) == ' ' && StyleOf(cell) == bytes_->BlankStyle(StyleOf(first)));
    }
    return changed > 0 && !(penFits ? allFit : allInFirst);
}

bool ScreenWriter::UpdateByStyle(PictureView want) {
    std::vector<std::uint16_t> left;  // the cells still to try, in row order
    for (std::size_t at = 0; at < kPictureCells; ++at) {
        if (want[at] == shown_[at])
            continue;
        if (left.size() == kMostCellsByStyle)
            return false;
        left.push_back(static_cast<std::uint16_t>(at));
    }
    want_ = want;
    while (!left.empty()) {
        const bool penFits =
            std::any_of(left.begin(), left.end(), [&](std::uint16_t at) { return Fits(want[at]); });
        const int style = penFits ? pen_ : StyleOf(want[left.front()]);
        const auto inStyle = [&](ShownCell cell) {
            return StyleOf(cell) == style ||
                   (GlyphOf(cell) == ' ' && StyleOf(cell) == bytes_->BlankStyle(style));
        };
        std::erase_if(left, [&](std::uint16_t at) {
            if (want[at] == shown_[at])
                return true;  // written by a run before it
            if (!inStyle(want[at]))
                return false;
            const int row = at / pc::kScreenColumns + 1;
            const int column = at % pc::kScreenColumns + 1;
            Send(row, column, want[at]);
            return true;
        });
    }
    want_.reset();
    return true;
}

// The cell, and where a run of it follows the cells after it: its glyph alone where the
// cursor stands in the pen's style, short of any edge. How many cells were sent.
int ScreenWriter::Send(int row, int column, ShownCell cell) {
    if (cursorKnown_ && cursorRow_ == row && cursorColumn_ == column && Fits(cell) &&
        column < columns_ && !(marginsOn_ && column == right_)) {
        return WriteRun(row, column, cell);
    }
    return Put(row, column, cell);
}

void ScreenWriter::Clear() {
    ResetScrolling();
    SetPen(kTerminalColours);
    if (info_->clear.empty()) {
        std::fill(shown_.begin(), shown_.end(), kUnknownCell);
        return;
    }
    out_ += info_->clear;
    std::fill(shown_.begin(), shown_.end(), MakeCell(' ', bytes_->BlankStyle(kTerminalColours)));
    LoseCursor();
    cursorKnown_ = true;
    cursorRow_ = 1;
    cursorColumn_ = 1;
}

void ScreenWriter::Notice(const std::vector<std::string>& lines) {
    Clear();
    for (int row = 1; row <= std::min(static_cast<int>(lines.size()), rows_); ++row) {
        std::string line = lines[static_cast<std::size_t>(row - 1)];
        // The last row's last cell would scroll the screen.
        line.resize(std::min(line.size(), static_cast<std::size_t>(columns_ - (row == rows_))));
        MoveTo(row, 1);
        out_ += line;
        LoseCursor();
    }
    std::fill(shown_.begin(), shown_.end(), kUnknownCell);
}

int ScreenWriter::Put(int row, int column, ShownCell cell) {
    if (row == rows_ && column == columns_ && info_->am) {
        PutLastCell(cell);
        return 1;
    }
    MoveTo(row, column);
    if (!Fits(cell))
        SetPen(StyleOf(cell));
    return WriteRun(row, column, cell);
}

// Whether the pen writes the cell as it is to look: in its style, or a blank in one that
// looks the same.
bool ScreenWriter::Fits(ShownCell cell) const {
    return penKnown_ && (StyleOf(cell) == pen_ ||
                         (GlyphOf(cell) == ' ' && StyleOf(cell) == bytes_->BlankStyle(pen_)));
}

// The cell at the cursor, in the pen's style, and while Update runs the same cells after it
// on the row where repeating the glyph costs less than sending it again; how many were
// written. The run stops short of the terminal's last cell; none within margins.
int ScreenWriter::WriteRun(int row, int column, ShownCell cell) {
    int last = column;
    const std::string_view glyph = bytes_->Glyph(GlyphOf(cell));
    // Only a character of one byte: some terminals that take the repeat ignore it after others.
    const bool repeats = glyph.size() == 1 && static_cast<unsigned char>(glyph[0]) < 0x80;
    if (want_ && repeats && !info_->rep.empty() && !marginsOn_) {
        while (last < pc::kScreenColumns && AtWant(*want_, row, last + 1) == cell &&
               !(row == rows_ && last + 1 == columns_)) {
            ++last;
        }
        // Some terminals take a repeat that ends in the column before the last one as ending
        // past the last, and wrap the next glyph.
        if (last == columns_ - 1)
            --last;
    }
    out_ += glyph;
    const int count = last - column + 1;
    const std::string_view more =
        count > 1 ? bytes_->Param(TerminalBytes::Numbered::kRepeat, count) : std::string_view{};
    if (!more.empty() && more.size() < glyph.size() * static_cast<std::size_t>(count - 1)) {
        out_ += more;
    } else {
        last = column;
    }
    std::fill(&At(row, column), &At(row, last) + 1, cell);
    cursorColumn_ = last + 1;
    // At the right edge, or at a right margin, the next glyph would wrap.
    if (last == columns_ || (marginsOn_ && last == right_)) {
        LoseCursor();
        if (last == columns_ && !marginsOn_)
            wrapRow_ = row;
    }
    return last - column + 1;
}

// The terminal's last cell, where writing a glyph the plain way would scroll the screen: with
// the automatic margins off, or written in the cell before and pushed into place by inserting
// that cell's glyph before it. Without either it stays as it is.
void ScreenWriter::PutLastCell(ShownCell cell) {
    const int row = rows_;
    const int column = columns_;
    if (!info_->rmam.empty() && !info_->smam.empty()) {
        MoveTo(row, column);
        SetPen(StyleOf(cell));
        out_ += info_->rmam;
        Glyph(cell);
        out_ += info_->smam;
        At(row, column) = cell;
        LoseCursor();
        return;
    }
    const bool insertMode = !info_->smir.empty() && !info_->rmir.empty();
    if (!insertMode && info_->ich1.empty() && info_->ich.empty())
        return;
    const ShownCell before = want_ ? AtWant(*want_, row, column - 1) : At(row, column - 1);
    if (before == kUnknownCell)
        return;
    MoveTo(row, column - 1);
    SetPen(StyleOf(cell));
    Glyph(cell);
    ++cursorColumn_;
    MoveTo(row, column - 1);
    SetPen(StyleOf(before));
    if (insertMode) {
        out_ += info_->smir;
        Glyph(before);
        out_ += info_->rmir;
    } else {
        out_ += info_->ich1.empty() ? info_->Param(info_->ich, 1) : info_->ich1;
        Glyph(before);
    }
    At(row, column - 1) = before;
    At(row, column) = cell;
    LoseCursor();
}

void ScreenWriter::Glyph(ShownCell cell) {
    out_ += bytes_->Glyph(GlyphOf(cell));
}

void ScreenWriter::SetPen(int style) {
    if (penKnown_ && pen_ == style)
        return;
    const Rendition& want = RenditionOf(style);
    if (penKnown_ && RenditionOf(pen_) == want) {
        pen_ = style;
        return;
    }
    Rendition now = penKnown_ ? RenditionOf(pen_) : Rendition{};
    const bool reset = !penKnown_ || (now.bold && !want.bold) || (now.blink && !want.blink) ||
                       (now.reverse && !want.reverse) ||
                       (want.foreground < 0 && now.foreground >= 0) ||
                       (want.background < 0 && now.background >= 0);
    if (reset) {
        out_ += info_->sgr0;
        now = Rendition{};
    }
    if (want.bold && !now.bold)
        out_ += info_->bold;
    if (want.blink && !now.blink)
        out_ += info_->blink;
    if (want.reverse && !now.reverse)
        out_ += info_->rev;
    if (want.foreground != now.foreground)
        out_ += bytes_->Foreground(style);
    if (want.background != now.background)
        out_ += bytes_->Background(style);
    pen_ = style;
    penKnown_ = true;
}

void ScreenWriter::MoveTo(int row, int column) {
    if (cursorKnown_ && cursorRow_ == row && cursorColumn_ == column)
        return;
    // Attributes on while the cursor moves leave a trail on some terminals.
    if (!info_->msgr && penKnown_ && HasAttributes(RenditionOf(pen_))) {
        out_ += info_->sgr0;
        pen_ = kTerminalColours;
    }
    const std::string_view jump = bytes_->CursorTo(row, column);
    Way vertical{.times = 1};
    Way across;
    if (cursorKnown_) {
        if (row != cursorRow_)
            vertical = row > cursorRow_ ? Down(row) : Up(row);
        across = Across(row, column);
    }
    if (vertical.times > 0 && across.times > 0 && vertical.size + across.size < jump.size()) {
        Repeat(out_, vertical.bytes, vertical.times);
        if (across.resend) {
            for (int at = cursorColumn_; at < column; ++at) Glyph(At(row, at));
        } else {
            Repeat(out_, across.bytes, across.times);
        }
    } else {
        out_ += jump;
    }
    cursorKnown_ = true;
    wrapRow_ = 0;
    cursorRow_ = row;
    cursorColumn_ = column;
}

void ScreenWriter::LoseCursor() {
    cursorKnown_ = false;
    wrapRow_ = 0;
}

// Whether the cursor stands past the last column of the row, at the bottom of the scroll
// region, where a carriage return and a line feed scroll once: on a terminal that wraps late
// as on one that wraps at once and then ignores the line feed (both say so with xenl), and on
// one that does not wrap at all.
bool ScreenWriter::WrapsAt(int row) const {
    return !cursorKnown_ && wrapRow_ == row && row == regionBottom_ &&
           (!info_->am || info_->xenl) && info_->ind == "\n" && !info_->cr.empty() &&
           (info_->msgr || !penKnown_ || !HasAttributes(RenditionOf(pen_)));
}

namespace {

using Way = CursorWay;

// The shorter of two ways; one that does not exist is no way.
Way Shorter(const Way& a, const Way& b) {
    if (a.times == 0)
        return b;
    if (b.times == 0)
        return a;
    return b.size < a.size ? b : a;
}

Way Steps(std::string_view step, int times) {
    if (step.empty() || times > kMostSteps)
        return {};
    return {.bytes = step, .times = times, .size = step.size() * static_cast<std::size_t>(times)};
}

Way Once(std::string_view bytes) {
    if (bytes.empty())
        return {};
    return {.bytes = bytes, .times = 1, .size = bytes.size()};
}

}  // namespace

// Line feed and the parameter form stop or scroll at the region's bottom: neither may cross it.
ScreenWriter::Way ScreenWriter::Down(int row) {
    Way best = Once(bytes_->Param(TerminalBytes::Numbered::kRow, row - 1));
    if (cursorRow_ <= regionBottom_ && row > regionBottom_)
        return best;
    const int rows = row - cursorRow_;
    best = Shorter(best, Steps(info_->cud1, rows));
    return Shorter(best, Once(bytes_->Param(TerminalBytes::Numbered::kDown, rows)));
}

// The step up is a reverse index on some terminals: it scrolls at the region's top.
ScreenWriter::Way ScreenWriter::Up(int row) {
    Way best = Once(bytes_->Param(TerminalBytes::Numbered::kRow, row - 1));
    if (cursorRow_ >= regionTop_ && row < regionTop_)
        return best;
    const int rows = cursorRow_ - row;
    best = Shorter(best, Steps(info_->cuu1, rows));
    best = Shorter(best, Steps(info_->ri, rows));
    return Shorter(best, Once(bytes_->Param(TerminalBytes::Numbered::kUp, rows)));
}

ScreenWriter::Way ScreenWriter::Across(int row, int column) {
    const int from = cursorColumn_;
    if (from == column)
        return {.times = 1};
    Way best = Once(bytes_->Param(TerminalBytes::Numbered::kColumn, column - 1));
    if (column < from) {
        // A carriage return goes to the left margin, on some terminals from left of it too.
        if (column == 1 && (!marginsOn_ || left_ == 1))
            best = Shorter(best, Once(info_->cr));
        // Backspace and the parameter form stop at the left margin from anywhere right of it.
        if (marginsOn_ && from >= left_ && column < left_)
            return best;
        best = Shorter(best, Steps(info_->cub1, from - column));
        return Shorter(best, Once(bytes_->Param(TerminalBytes::Numbered::kLeft, from - column)));
    }
    // The parameter form stops at the right margin from anywhere left of it, and a glyph
    // written there wraps the next.
    if (marginsOn_ && from <= right_ && column > right_)
        return best;
    best = Shorter(best, Once(bytes_->Param(TerminalBytes::Numbered::kRight, column - from)));
    if (const std::size_t size = ResendSize(row, column))
        best = Shorter(best, {.times = 1, .resend = true, .size = size});
    return best;
}

// The bytes of the cells from the cursor to the column sent again, when they show what the
// picture wants in the pen's style; 0 when they may not be.
std::size_t ScreenWriter::ResendSize(int row, int column) const {
    if (!want_ || !penKnown_ || column - cursorColumn_ > kLongestGap)
        return 0;
    std::size_t size = 0;
    for (int at = cursorColumn_; at < column; ++at) {
        const ShownCell cell =
            shown_[static_cast<std::size_t>((row - 1) * pc::kScreenColumns + at - 1)];
        if (cell == kUnknownCell || cell != AtWant(*want_, row, at) ||
            !(Fits(cell) || RenditionOf(StyleOf(cell)) == RenditionOf(pen_))) {
            return 0;
        }
        size += bytes_->Glyph(GlyphOf(cell)).size();
    }
    return size;
}

void ScreenWriter::ResetScrolling() {
    if (scrollingKnown_ && !marginsOn_ && regionTop_ == 1 && regionBottom_ == rows_)
        return;
    if (marginsOn_ || (!scrollingKnown_ && marginsAvailable_))
        MarginModeOff();
    out_ += info_->Param(info_->csr, 0, rows_ - 1);
    regionTop_ = 1;
    regionBottom_ = rows_;
    scrollingKnown_ = true;
    LoseCursor();
}

void ScreenWriter::SetRegion(int top, int bottom) {
    if (regionTop_ == top && regionBottom_ == bottom)
        return;
    out_ += info_->Param(info_->csr, top - 1, bottom - 1);
    regionTop_ = top;
    regionBottom_ = bottom;
    LoseCursor();  // the region's change sends the cursor home
}

void ScreenWriter::MarginModeOff() {
    out_ += kMarginModeOff;
    marginsOn_ = false;
    left_ = 1;
    right_ = columns_;
}

void ScreenWriter::SetMargins(int left, int right) {
    if (!marginsOn_) {
        out_ += kMarginModeOn;
        marginsOn_ = true;
        left_ = 1;
        right_ = columns_;
    }
    if (left_ == left && right_ == right)
        return;
    out_ += MarginsBytes(left, right);
    left_ = left;
    right_ = right;
    LoseCursor();  // the margins' change sends the cursor home
}

}  // namespace mkv::host
