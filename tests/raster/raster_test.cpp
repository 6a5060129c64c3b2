// One cell's pixels: the glyph, the ninth column, the palette, blink and the mouse cursor.

#include "raster/raster.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace mkv::raster {
namespace {

constexpr pc::CellPosition kCell{3, 2};  // the cell under test; the rest of the screen is 0

struct PixelCase {
    const char* what;
    std::uint8_t character;
    std::uint8_t attribute;
    bool blinkVisible;
    bool cursorOnCell;
    int x, y;  // within the cell
    Rgb want;
};

Rgb PixelOf(const PixelCase& c) {
    pc::VideoBytes cells{};
    const std::size_t at = pc::CellOffset(kCell.row, kCell.column);
    cells[at] = c.character;
    cells[at + 1] = c.attribute;
    ScreenState state{c.blinkVisible, std::nullopt};
    if (c.cursorOnCell)
        state.mouseCursor = kCell;
    const Image image = Rasterize(cells, state);
    EXPECT_EQ(image.width, 720);
    EXPECT_EQ(image.height, 400);
    return image.At((kCell.column - 1) * kCellWidth + c.x, (kCell.row - 1) * kCellHeight + c.y);
}

TEST(RasterTest, CellPixels) {
    const PixelCase cases[] = {
        // 'A' is ..###... on its top line and blank at the bottom.
        {"glyph lit", 'A', 0x1F, true, false, 2, 0, 0xFFFFFF},
        {"glyph dark", 'A', 0x1F, true, false, 0, 0, 0x0000AA},
        {"glyph's blank last line", 'A', 0x1F, true, false, 2, 7, 0x0000AA},
        // Line graphics C0h-DFh repeat their eighth column in the ninth.
        {"ninth column of a horizontal line", 0xC4, 0x07, true, false, 8, 4, 0xAAAAAA},
        {"ninth column of C0h", 0xC0, 0x07, true, false, 8, 4, 0xAAAAAA},
        {"ninth column of DFh", 0xDF, 0x07, true, false, 8, 0, 0xAAAAAA},
        {"ninth column of a full block", 0xDB, 0x4E, true, false, 8, 7, 0xFFFF55},
        // B1h and ECh are lit in their eighth column but lie outside the range: the ninth stays
        // dark.
        {"eighth column of B1h", 0xB1, 0x07, true, false, 7, 0, 0xAAAAAA},
        {"ninth column of B1h", 0xB1, 0x07, true, false, 8, 0, 0x000000},
        {"eighth column of ECh", 0xEC, 0x07, true, false, 7, 3, 0xAAAAAA},
        {"ninth column of ECh", 0xEC, 0x07, true, false, 8, 3, 0x000000},
        {"brown, not dark yellow", 0xDB, 0x06, true, false, 3, 3, 0xAA5500},
        {"bright colour", 0xDB, 0x0C, true, false, 3, 3, 0xFF5555},
        {"background of bit 4-6", ' ', 0x60, true, false, 3, 3, 0xAA5500},
        {"byte 0 is blank", 0x00, 0x4F, true, false, 3, 3, 0xAA0000},
        {"blink, shown phase", 0xDB, 0x9E, true, false, 3, 3, 0xFFFF55},
        {"blink, hidden phase", 0xDB, 0x9E, false, false, 3, 3, 0x0000AA},
        {"blink bit is no bright background", ' ', 0xF0, true, false, 3, 3, 0xAAAAAA},
        {"no blink bit, hidden phase", 0xDB, 0x1E, false, false, 3, 3, 0xFFFF55},
        // The cursor: 07h becomes 70h, 1Fh becomes 68h (brightness kept).
        {"cursor on a blank", ' ', 0x07, true, true, 3, 3, 0xAAAAAA},
        {"cursor, background", 'A', 0x1F, true, true, 0, 0, 0xAA5500},
        {"cursor, foreground", 'A', 0x1F, true, true, 2, 0, 0x555555},
        {"cursor keeps the blink", 0xDB, 0x8F, false, true, 3, 3, 0xAAAAAA},
        {"cursor, blink shown", 0xDB, 0x8F, true, true, 3, 3, 0x555555},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        char want[8];
        char got[8];
        std::snprintf(want, sizeof want, "%06X", c.want);
        std::snprintf(got, sizeof got, "%06X", PixelOf(c));
        EXPECT_STREQ(got, want);
    }
}

TEST(RasterTest, CursorChangesOnlyItsCell) {
    pc::VideoBytes cells{};
    for (std::size_t at = 0; at < cells.size(); at += 2) {
        cells[at] = 'x';
        cells[at + 1] = 0x1E;
    }
    const Image plain = Rasterize(cells);
    const Image withCursor = Rasterize(cells, {true, pc::CellPosition{80, 50}});
    int changed = 0;
    for (int y = 0; y < plain.height; ++y) {
        for (int x = 0; x < plain.width; ++x) {
            if (plain.At(x, y) != withCursor.At(x, y)) {
                ++changed;
                EXPECT_GE(x, 79 * kCellWidth);
                EXPECT_GE(y, 49 * kCellHeight);
            }
        }
    }
    EXPECT_EQ(changed, kCellWidth * kCellHeight);  // background and foreground both change
}

}  // namespace
}  // namespace mkv::raster
