#include "host/terminal/presenter.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "host/terminal/scroll_finder.h"

namespace mkv::host {

namespace {

// Each attribute's rendition, then the terminal's own colours.
std::vector<Rendition> Styles(ColourDepth depth) {
    std::vector<Rendition> styles;
    styles.reserve(kTerminalColours + 1);
    for (int attribute = 0; attribute < 256; ++attribute)
        styles.push_back(RenditionOf(static_cast<std::uint8_t>(attribute), depth));
    styles.push_back(Rendition{});
    return styles;
}

// The style most of the blanks the scroll leaves behind are to have (of the first few seen).
int BlankStyle(const Picture& want, const ScrollCandidate& scroll) {
    struct Tally {
        int style = 0;
        int count = 0;
    };
    std::array<Tally, 4> tallies{};
    const Band& band = scroll.band;
    const int rows = std::abs(scroll.shift);
    const int first = scroll.shift > 0 ? band.bottom - rows + 1 : band.top;
    for (int row = first; row < first + rows; ++row) {
        for (int column = band.left; column <= band.right; ++column) {
            const ShownCell cell =
                want[static_cast<std::size_t>((row - 1) * pc::kScreenColumns + column - 1)];
            if (GlyphOf(cell) != ' ' && GlyphOf(cell) != 0)
                continue;
            for (Tally& tally : tallies) {
                if (tally.count == 0 || tally.style == StyleOf(cell)) {
                    tally = {StyleOf(cell), tally.count + 1};
                    break;
                }
            }
        }
    }
    return std::max_element(tallies.begin(), tallies.end(),
                            [](const Tally& a, const Tally& b) { return a.count < b.count; })
        ->style;
}

}  // namespace

Presenter::Presenter(const Terminfo& terminfo, ColourDepth depth)
    : bytes_(terminfo, Styles(depth)), writer_(bytes_) {}

void Presenter::Resize(int columns, int rows) {
    writer_.Resize(columns, rows);
    known_ = false;
    lastScroll_.reset();
}

// The video buffer's cells are the picture's, a byte of glyph and one of attribute each; a
// blank in the style that stands for all that look the same, so that a blank the terminal
// already shows, or leaves behind a scroll, counts as the one wanted.
void Presenter::Take(const pc::VideoBytes& cells) {
    for (std::size_t at = 0; at < want_.size(); ++at) {
        const std::uint8_t glyph = cells[2 * at];
        const std::uint8_t attribute = cells[2 * at + 1];
        want_[at] = MakeCell(glyph, glyph == ' ' ? bytes_.BlankStyle(attribute) : attribute);
    }
    taken_ = true;
}

void Presenter::Draw() {
    if (!known_) {
        writer_.Clear();
        writer_.Update(want_);
        known_ = true;
        return;
    }
    Change(want_);
}

// A band that moves again as it last moved, back or on (a key pressed again, a held arrow), is
// scrolled again at once. Otherwise each way the terminal could be brought to the picture is
// tried on a copy, and the fewest bytes win. A scroll that leaves under a quarter of the
// changed cells' bytes is taken at once. Sending the changed cells as they stand costs at least
// a byte each, so when a scroll comes in under that, that way is not tried at all.
void Presenter::Change(const Picture& want) {
    if (lastScroll_) {
        for (const int shift : {lastScroll_->shift, -lastScroll_->shift}) {
            const Band& band = lastScroll_->band;
            if (writer_.CanScroll(band, shift) && BandMoved(writer_.Shown(), want, band, shift)) {
                lastScroll_->shift = shift;
                writer_.Scroll(band, shift, BlankStyle(want, *lastScroll_));
                SendCheapest(writer_, want);
                return;
            }
        }
    }
    const ScrollSearch search = FindScrolls(writer_.Shown(), want, writer_.MarginsAvailable());
    lastScroll_.reset();
    if (search.scrolls.empty()) {
        SendCheapest(writer_, want);
        return;
    }
    const std::size_t sent = writer_.Output().size();
    const auto changedCells = static_cast<std::size_t>(search.changedCells);
    std::optional<ScreenWriter> best;
    for (const ScrollCandidate& scroll : search.scrolls) {
        if (!writer_.CanScroll(scroll.band, scroll.shift))
            continue;
        ScreenWriter trial = writer_;
        trial.Scroll(scroll.band, scroll.shift, BlankStyle(want, scroll));
        SendCheapest(trial, want);
        if (!best || trial.Output().size() < best->Output().size()) {
            best = std::move(trial);
            lastScroll_ = scroll;
        }
        if (4 * (best->Output().size() - sent) < changedCells)
            break;
    }
    if (!best || best->Output().size() >= sent + changedCells) {
        ScreenWriter inPlace = writer_;
        SendCheapest(inPlace, want);
        if (!best || inPlace.Output().size() <= best->Output().size()) {
            best = std::move(inPlace);
            lastScroll_.reset();
        }
    }
    writer_ = std::move(*best);
}

// The changed cells row after row, or style after style where that costs less: a scroll
// leaves a few cells to mend here and there, in colours that alternate from row to row.
void Presenter::SendCheapest(ScreenWriter& writer, const Picture& want) {
    // Where the order by style is the rows' order, the copy and the second try cost a key's
    // answer time for nothing.
    if (!writer.StylesChangeTheOrder(want)) {
        writer.Update(want);
        return;
    }
    ScreenWriter byStyle = writer;
    const bool triedByStyle = byStyle.UpdateByStyle(want);
    writer.Update(want);
    if (triedByStyle && byStyle.Output().size() < writer.Output().size())
        writer = std::move(byStyle);
}

void Presenter::ShowNotice(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        lines.emplace_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    writer_.Notice(lines);
    known_ = false;
    lastScroll_.reset();
}

}  // namespace mkv::host
