#include "host/terminal/scroll_finder.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <numeric>
#include <optional>
#include <span>

namespace mkv::host {

namespace {

constexpr int kRows = pc::kScreenRows;
constexpr int kColumns = pc::kScreenColumns;
// A band moved further than half the screen keeps too little to be worth a scroll.
constexpr int kMostShift = kRows / 2;
constexpr std::size_t kShiftsTried = 2;

std::span<const ShownCell> Row(PictureView picture, int row, int first, int last) {
    return std::span(picture).subspan(static_cast<std::size_t>((row - 1) * kColumns + first - 1),
                                      static_cast<std::size_t>(last - first + 1));
}

struct Span {
    int first = 0;  // 0: nothing
    int last = -1;
    long sum = 0;
};

// The run of consecutive entries, counted from 1, with the largest positive sum.
template <std::size_t N>
Span BestRun(const std::array<long, N>& gains, int first, int last) {
    Span best;
    long running = 0;
    int start = first;
    for (int at = first; at <= last; ++at) {
        if (running <= 0) {
            running = 0;
            start = at;
        }
        running += gains[static_cast<std::size_t>(at)];
        if (running > best.sum)
            best = {start, at, running};
    }
    return best;
}

// For one shift: +1 for each cell the scroll brings into place, -1 for each it moves out of
// place, over the rows it can fill; summed by row and by column as well.
struct Gains {
    std::array<std::array<signed char, kColumns>, kRows + 1> cell;  // rows firstRow..lastRow
    std::array<long, kRows + 1> rowSum{};
    std::array<int, kColumns> columnSum{};  // counted from 0
    int firstRow = 1;
    int lastRow = 0;
};

void FillGains(Gains& gains, PictureView shown, PictureView want, int shift, int top, int bottom) {
    gains.firstRow = std::max(top, 1 - std::min(shift, 0));
    gains.lastRow = std::min(bottom, kRows - std::max(shift, 0));
    for (int row = gains.firstRow; row <= gains.lastRow; ++row) {
        const ShownCell* wanted = Row(want, row, 1, kColumns).data();
        const ShownCell* after = Row(shown, row + shift, 1, kColumns).data();
        const ShownCell* before = Row(shown, row, 1, kColumns).data();
        auto& cells = gains.cell[static_cast<std::size_t>(row)];
        for (std::size_t column = 0; column < kColumns; ++column) {
            cells[column] =
                static_cast<signed char>(static_cast<int>(wanted[column] == after[column]) -
                                         static_cast<int>(wanted[column] == before[column]));
        }
        int sum = 0;
        for (std::size_t column = 0; column < kColumns; ++column) {
            gains.columnSum[column] += cells[column];
            sum += cells[column];
        }
        gains.rowSum[static_cast<std::size_t>(row)] = sum;
    }
}

// The rows worth scrolling within the columns, as a band that holds both the rows filled and
// the rows they come from.
std::optional<Band> RowsFor(const Gains& gains, int shift, int left, int right) {
    std::array<long, kRows + 1> rowGains = gains.rowSum;
    if (left != 1 || right != kColumns) {
        for (int row = gains.firstRow; row <= gains.lastRow; ++row) {
            const auto& cells = gains.cell[static_cast<std::size_t>(row)];
            rowGains[static_cast<std::size_t>(row)] =
                std::accumulate(cells.begin() + left - 1, cells.begin() + right, 0);
        }
    }
    const Span rows = BestRun(rowGains, gains.firstRow, gains.lastRow);
    if (rows.sum <= 0)
        return std::nullopt;
    Band band{.top = rows.first, .bottom = rows.last, .left = left, .right = right};
    if (shift > 0) {
        band.bottom += shift;
    } else {
        band.top += shift;
    }
    return band;
}

// The changed cells a shift brings into place, counting only rows whose changed cells all come
// into place at once.
long ShiftScore(PictureView shown, PictureView want, int shift, int top, int bottom,
                const std::array<Span, kRows + 1>& changed) {
    long score = 0;
    for (int row = std::max(top, 1 - shift); row <= std::min(bottom, kRows - shift); ++row) {
        const Span& span = changed[static_cast<std::size_t>(row)];
        if (span.first == 0)
            continue;
        const auto wanted = Row(want, row, span.first, span.last);
        const auto there = Row(shown, row + shift, span.first, span.last);
        // Most rows differ at once: the first cell settles it without a call.
        if (wanted.front() == there.front() &&
            std::equal(wanted.begin(), wanted.end(), there.begin())) {
            score += span.last - span.first + 1;
        }
    }
    return score;
}

// The shifts worth a try, the nearest first: one that brings three quarters of the changed
// rows' cells into place ends the search, as a line or two scrolled does; otherwise the two
// best, of which the second must bring at least half as much as the first.
std::vector<int> LikelyShifts(PictureView shown, PictureView want, int top, int bottom,
                              const std::array<Span, kRows + 1>& changed) {
    long changedSpans = 0;
    for (const Span& span : changed)
        changedSpans += span.first == 0 ? 0 : span.last - span.first + 1;
    std::vector<std::pair<long, int>> scored;
    for (int distance = 1; distance <= kMostShift; ++distance) {
        for (const int shift : {distance, -distance}) {
            const long score = ShiftScore(shown, want, shift, top, bottom, changed);
            if (4 * score >= 3 * changedSpans)
                return {shift};
            if (score > 0)
                scored.emplace_back(score, shift);
        }
    }
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<int> shifts;
    for (const auto& [score, shift] : scored) {
        if (shifts.size() == kShiftsTried || 2 * score < scored.front().first)
            break;
        shifts.push_back(shift);
    }
    return shifts;
}

}  // namespace

bool BandMoved(PictureView shown, PictureView want, const Band& band, int shift) {
    const int count = std::abs(shift);
    const int rows = band.bottom - band.top + 1 - count;
    if (count == 0 || rows <= 0)
        return false;
    const int first = shift > 0 ? band.top : band.top + count;
    int moved = 0;
    for (int row = first; row < first + rows; ++row) {
        const auto wanted = Row(want, row, band.left, band.right);
        const auto there = Row(shown, row + shift, band.left, band.right);
        moved += static_cast<int>(std::equal(wanted.begin(), wanted.end(), there.begin()));
    }
    return 3 * moved >= 2 * rows;
}

ScrollSearch FindScrolls(PictureView shown, PictureView want, bool margins) {
    ScrollSearch search;
    std::array<Span, kRows + 1> changed{};
    int top = 0;
    int bottom = 0;
    int changedRows = 0;
    for (int row = 1; row <= kRows; ++row) {
        const auto wanted = Row(want, row, 1, kColumns);
        const auto there = Row(shown, row, 1, kColumns);
        if (std::equal(wanted.begin(), wanted.end(), there.begin()))
            continue;
        Span& span = changed[static_cast<std::size_t>(row)];
        span.first =
            static_cast<int>(std::mismatch(wanted.begin(), wanted.end(), there.begin()).first -
                             wanted.begin()) +
            1;
        span.last =
            kColumns -
            static_cast<int>(std::mismatch(wanted.rbegin(), wanted.rend(), there.rbegin()).first -
                             wanted.rbegin());
        int cells = 0;
        for (std::size_t column = 0; column < kColumns; ++column)
            cells += static_cast<int>(wanted[column] != there[column]);
        search.changedCells += cells;
        top = top == 0 ? row : top;
        bottom = row;
        ++changedRows;
    }
    if (changedRows < 2)
        return search;
    Gains gains;
    for (const int shift : LikelyShifts(shown, want, top, bottom, changed)) {
        gains.rowSum.fill(0);
        gains.columnSum.fill(0);
        FillGains(gains, shown, want, shift, top, bottom);
        // The band within margins first: where it exists it is the cheaper as a rule.
        if (margins) {
            std::array<long, kColumns + 1> columnGains{};
            std::copy(gains.columnSum.begin(), gains.columnSum.end(), columnGains.begin() + 1);
            const Span columns = BestRun(columnGains, 1, kColumns);
            if (columns.sum > 0 && (columns.first != 1 || columns.last != kColumns)) {
                if (const auto band = RowsFor(gains, shift, columns.first, columns.last))
                    search.scrolls.push_back({*band, shift});
            }
        }
        if (const auto whole = RowsFor(gains, shift, 1, kColumns))
            search.scrolls.push_back({*whole, shift});
    }
    return search;
}

}  // namespace mkv::host
