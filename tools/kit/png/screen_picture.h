#pragma once
// A screen, or the first rows of one, as the picture the kit writes: through the raster at a
// whole scale, stretched to 4:3 or not, with the mouse cursor on a cell or none; and the
// options that say so on a command line (--scale N, --aspect, --cursor COL,ROW).

#include <optional>
#include <string>
#include <string_view>

#include "kit/common/command.h"
#include "pc/text_cell.h"
#include "raster/raster.h"

namespace mkv::kit {

inline constexpr int kMaxScale = 8;

struct PictureOptions {
    int scale = 1;
    bool aspect = false;
    std::optional<pc::CellPosition> cursor;  // counted from 1
};

// "COLUMN,ROW", counted from 1; none for anything else or a cell off the screen.
std::optional<pc::CellPosition> ParseCell(std::string_view text);
// Takes the options off the line; a UsageError for values out of range.
PictureOptions ReadPictureOptions(CommandLine& line);
// Rows 1 to `rows` of the screen.
raster::Image ScreenPicture(const pc::VideoBytes& cells, int rows, const PictureOptions& options);
// The same as PNG bytes.
std::string ScreenPng(const pc::VideoBytes& cells, int rows, const PictureOptions& options);

}  // namespace mkv::kit
