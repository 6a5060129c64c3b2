/*
 * Reads the picture options from the command line and turns screen cells into a scaled image or a
 * PNG. Option values are checked while they are read, so drawing can rely on a scale and a cursor
 * within range.
 */
#include "kit/png/screen_picture.h"

#include <charconv>

#include "kit/common/kit_error.h"
#include "kit/png/png_writer.h"
#include "raster/scale.h"

namespace mkv::kit {

namespace {

// A whole number from `least` to `most`, all of the text.
std::optional<int> Number(std::string_view text, int least, int most) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Testing the end refuses trailing text such as 8x. Empty text, a leading blank or plus sign,
    // and numbers too big for an int fail in from_chars itself.
    if (error != std::errc() || end != text.data() + text.size() || value < least || value > most)
        return std::nullopt;
    return value;
}

}  // namespace

// Only the first comma splits, so 1,2,3 fails because 2,3 is no number. 80,50 is the last cell
// accepted.
std::optional<pc::CellPosition> ParseCell(std::string_view text) {
    const auto comma = text.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    const auto column = Number(text.substr(0, comma), 1, pc::kScreenColumns);
    const auto row = Number(text.substr(comma + 1), 1, pc::kScreenRows);
    if (!column || !row)
        return std::nullopt;
    return pc::CellPosition{*column, *row};
}

PictureOptions ReadPictureOptions(CommandLine& line) {
    PictureOptions options;
    if (const auto scale = line.Option("--scale")) {
        const auto value = Number(*scale, 1, kMaxScale);
        // The message spells out the limit, so it has to change along with kMaxScale.
        if (!value)
            throw UsageError("--scale takes a whole number from 1 to 8: '" + *scale + "'");
        options.scale = *value;
    }
    options.aspect = line.Flag("--aspect");
    if (const auto cursor = line.Option("--cursor")) {
        options.cursor = ParseCell(*cursor);
        if (!options.cursor)
            throw UsageError("--cursor takes COLUMN,ROW, counted from 1 (1-80, 1-50): '" + *cursor +
                             "'");
    }
    return options;
}

// Draws the full screen and then keeps the top rows: 25 leaves the upper half of 50. Pixels are
// stored from the top down, so shortening the vector drops the lower rows. Height and pixels are
// cut together, before scaling, so that they still agree.
raster::Image ScreenPicture(const pc::VideoBytes& cells, int rows, const PictureOptions& options) {
    raster::Image screen = raster::Rasterize(cells, {true, options.cursor});
    screen.height = rows * raster::kCellHeight;
    screen.pixels.resize(static_cast<std::size_t>(screen.width) *
                         static_cast<std::size_t>(screen.height));
    return raster::Scale(screen, options.scale, options.aspect);
}

std::string ScreenPng(const pc::VideoBytes& cells, int rows, const PictureOptions& options) {
    return EncodePng(ScreenPicture(cells, rows, options));
}

}  // namespace mkv::kit
