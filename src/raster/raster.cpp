/*
 * Draws the text buffer into a new RGB image, cell by cell. Rasterize reads each cell, applies the
 * mouse cursor to its attribute and passes it to DrawCell, which picks the colours and copies the
 * glyph's rows. The buffer itself is not changed.
 */
#include "raster/raster.h"

#include "raster/font.h"

namespace mkv::raster {

namespace {

bool JoinsNinthColumn(std::uint8_t character) {
    return character >= 0xC0 && character <= 0xDF;
}

void DrawCell(Image& image, int column, int row, std::uint8_t character, std::uint8_t attribute,
              bool blinkVisible) {
    // Three bits only, so the background comes from the first 8 colours; bit 7 is left for blink.
    const Rgb background = kVgaPalette[(attribute >> 4) & 0x07];
    const bool hidden = (attribute & 0x80) && !blinkVisible;
    // A hidden character is drawn in its own background colour, so the cell keeps its fill.
    const Rgb foreground = hidden ? background : kVgaPalette[attribute & 0x0F];
    const auto glyph = Glyph(character);
    const bool joins = JoinsNinthColumn(character);
    for (int line = 0; line < kCellHeight; ++line) {
        // Nine pixels: the glyph's eight, then its last again or nothing.
        const unsigned bits = (unsigned{glyph[static_cast<std::size_t>(line)]} << 1) |
                              (joins ? glyph[static_cast<std::size_t>(line)] & 1u : 0u);
        Rgb* pixel = &image.pixels[static_cast<std::size_t>(row * kCellHeight + line) *
                                       static_cast<std::size_t>(kScreenWidth) +
                                   static_cast<std::size_t>(column * kCellWidth)];
        for (int x = 0; x < kCellWidth; ++x) {
            // Bit 8 is the leftmost pixel and bit 0 the ninth: a glyph row of 81h becomes 102h, or
            // 103h where it joins.
            pixel[x] = (bits >> (kCellWidth - 1 - x)) & 1u ? foreground : background;
        }
    }
}

}  // namespace

Image Rasterize(const pc::VideoBytes& cells, const ScreenState& state) {
    Image image{kScreenWidth, kScreenHeight,
                std::vector<Rgb>(static_cast<std::size_t>(kScreenWidth) * kScreenHeight)};
    for (int row = 1; row <= pc::kScreenRows; ++row) {
        for (int column = 1; column <= pc::kScreenColumns; ++column) {
            pc::TextCell cell = pc::CellAt(cells, row, column);
            // An empty mouseCursor equals no position, so no cell is inverted. Under the cursor,
            // 07h becomes 70h.
            if (state.mouseCursor == pc::CellPosition{column, row})
                cell.attribute ^= kMouseCursorMask;
            // Cells count from 1 and pixels from 0.
            DrawCell(image, column - 1, row - 1, cell.character, cell.attribute,
                     state.blinkVisible);
        }
    }
    return image;
}

}  // namespace mkv::raster
