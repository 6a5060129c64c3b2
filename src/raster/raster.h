#pragma once
// The 80 x 50 text screen as the VGA shows it: 9 x 8 pixel cells, 720 x 400 in all. The
// ninth column of a cell is background, except for characters C0h-DFh, whose eighth column it
// repeats so that line graphics join. Pure: the blink phase and the mouse cursor are given.

#include <optional>
#include <vector>

#include "pc/text_cell.h"
#include "raster/palette.h"

namespace mkv::raster {

inline constexpr int kCellWidth = 9;
inline constexpr int kCellHeight = 8;
inline constexpr int kScreenWidth = kCellWidth * pc::kScreenColumns;
inline constexpr int kScreenHeight = kCellHeight * pc::kScreenRows;

// The mouse driver's text cursor: the cell under it shows its attribute XOR 77h (foreground
// and background inverted, brightness and blink kept).
inline constexpr std::uint8_t kMouseCursorMask = 0x77;

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;  // rows top first

    Rgb At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
    bool operator==(const Image&) const = default;
};

struct ScreenState {
    bool blinkVisible = true;  // the blink phase: blinking foregrounds show
    // The cell under the mouse driver's text cursor, while the driver shows it.
    std::optional<pc::CellPosition> mouseCursor;
};

Image Rasterize(const pc::VideoBytes& cells, const ScreenState& state = {});

}  // namespace mkv::raster
