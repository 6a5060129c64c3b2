/*
 * Checks the search for text that moved up or down between two screens. PageFrom builds a screen
 * whose band of text starts at a chosen line, so two calls with different starts give the before
 * and after of a scroll. FindScrolls must then name the band and its distance, and BandMoved must
 * confirm or deny a given band and distance. A distance is positive when the text moved up.
 */
#include "host/terminal/scroll_finder.h"

#include <gtest/gtest.h>

namespace mkv::host {
namespace {

constexpr int kTop = 10, kBottom = 30, kLeft = 5, kRight = 60, kColumnOfArrows = 70;

// A frame the same on every row, a column whose glyphs change from row to row and do not move,
// and rows of distinct text in between, the first of them line `first`.
Picture PageFrom(int first) {
    Picture picture;
    for (int row = 1; row <= pc::kScreenRows; ++row) {
        for (int column = 1; column <= pc::kScreenColumns; ++column) {
            std::uint8_t glyph = 0xB0;
            if (row >= kTop && row <= kBottom && column >= kLeft && column <= kRight) {
                // The glyph depends only on the text line and the column, so row 10 of
                // PageFrom(101) equals row 11 of PageFrom(100). The step of 7 a line makes every
                // cell of the band differ after a move of one or two lines.
                glyph = static_cast<std::uint8_t>('!' + (first + row - kTop) * 7 + column);
            } else if (column == kColumnOfArrows) {
                // Shifted by a line, this column no longer matches itself, yet the whole-row
                // candidates are still expected.
                glyph = static_cast<std::uint8_t>(row % 3 == 0 ? 0x1E : 0x1F);
            }
            picture[static_cast<std::size_t>((row - 1) * pc::kScreenColumns + column - 1)] =
                MakeCell(glyph, 0x07);
        }
    }
    return picture;
}

TEST(ScrollFinder, TheBandThatMovedWithinItsColumnsAndInWholeRows) {
    struct Case {
        int lines;  // the text moved up by this many lines; down when negative
        std::vector<ScrollCandidate> want;
    };
    const Case cases[] = {
        {1,
         {{{.top = kTop, .bottom = kBottom, .left = kLeft, .right = kRight}, 1},
          {{.top = kTop, .bottom = kBottom, .left = 1, .right = pc::kScreenColumns}, 1}}},
        {-2,
         {{{.top = kTop, .bottom = kBottom, .left = kLeft, .right = kRight}, -2},
          {{.top = kTop, .bottom = kBottom, .left = 1, .right = pc::kScreenColumns}, -2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        const Picture before = PageFrom(100);
        const Picture after = PageFrom(100 + c.lines);
        const ScrollSearch search = FindScrolls(before, after, true);
        // 21 rows of 56 columns, 1176 cells: no cell in the band keeps its glyph and nothing
        // outside it changes.
        EXPECT_EQ(search.changedCells, (kBottom - kTop + 1) * (kRight - kLeft + 1));
        // The order counts: the band within its columns first, the whole rows second.
        EXPECT_EQ(search.scrolls, c.want);
        // Without margins, only whole rows.
        EXPECT_EQ(FindScrolls(before, after, false).scrolls,
                  std::vector<ScrollCandidate>(c.want.begin() + 1, c.want.end()));
    }
}

TEST(ScrollFinder, ABandThatMovedAgainIsToldByItsRows) {
    const Band band{.top = kTop, .bottom = kBottom, .left = kLeft, .right = kRight};
    const Picture before = PageFrom(100);
    const Picture down = PageFrom(101);
    EXPECT_TRUE(BandMoved(before, down, band, 1));
    EXPECT_FALSE(BandMoved(before, down, band, -1));
    EXPECT_FALSE(BandMoved(before, down, band, 2));
    EXPECT_TRUE(BandMoved(down, before, band, -1));
    // Half its rows moved and half rewritten: not the band that moved before.
    Picture half = down;
    // Rows 10 to 20 are rewritten, 11 of the 21, while rows 21 to 29 still match a move by one
    // line.
    for (int row = kTop; row <= (kTop + kBottom) / 2; ++row) {
        for (int column = kLeft; column <= kRight; ++column) {
            half[static_cast<std::size_t>((row - 1) * pc::kScreenColumns + column - 1)] =
                MakeCell('#', 0x07);
        }
    }
    EXPECT_FALSE(BandMoved(before, half, band, 1));
}

TEST(ScrollFinder, NothingToScrollWhereNothingMoved) {
    const Picture page = PageFrom(0);
    Picture oneRow = page;
    for (int column = kLeft; column <= kRight; ++column) {
        oneRow[static_cast<std::size_t>((kTop - 1) * pc::kScreenColumns + column - 1)] =
            MakeCell('x', 0x07);
    }
    Picture recoloured = page;
    // Every cell changes here but no glyph moves, so changed cells alone must not suggest a
    // scroll.
    for (ShownCell& cell : recoloured) cell = MakeCell(GlyphOf(cell), 0x1F);
    for (const Picture& after : {page, oneRow, recoloured}) {
        EXPECT_TRUE(FindScrolls(page, after, true).scrolls.empty());
    }
}

}  // namespace
}  // namespace mkv::host
