// The six pictures through the raster: against golden PNGs in tests/golden/raster, and against
// an independent renderer of the same cells (ansilove with its 80 x 50 font in 9-pixel cells).
// MKV_UPDATE_GOLDEN=1 writes the golden files anew from the raster.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "host/scripted/scripted_host.h"
#include "kit/common/files.h"
#include "kit/png/png_writer.h"
#include "raster/raster.h"
#include "screen/picture_renderer.h"
#include "screen/pictures.h"
#include "support/png_reader.h"
#include "support/temp_dir.h"

namespace mkv::raster {
namespace {

// One picture and its place on the screen. topRow counts from 1, and the image is held by
// reference, so it must outlive the table.
struct PictureCase {
    const char* name;
    const screen::CrunchedImage& image;
    int topRow;
};

const PictureCase kPictures[] = {
    {"menu_frame", screen::MenuFrame, 1},           {"list_panel", screen::ListPanel, 1},
    {"bottom_frame", screen::BottomFrame, 45},      {"button_bar", screen::ButtonBar, 46},
    {"decoding_screen", screen::DecodingScreen, 1}, {"setup_screen", screen::SetupScreen, 1},
};

// The picture drawn by the reader's renderer on a blank screen, and its rows as pixels.
struct Drawn {
    std::string bin;  // the picture's rows in the .BIN form: character and attribute bytes
    Image pixels;
};

// Draws one picture on a fresh machine, so nothing of an earlier picture can show, and returns the
// same rows twice: as cells for the other renderer and as pixels from the raster.
Drawn Draw(const PictureCase& picture) {
    host::ScriptedHost host;
    pc::Machine machine(host);
    // The text mode has to be set before drawing: the renderer picks its buffer by the current
    // mode and draws nothing in one it does not support.
    machine.SetTextMode80x50();
    // Rows count from 1 and offsets from 0: the bottom frame at row 45 starts at 44 * 160 = 7040.
    const auto destination = static_cast<std::uint16_t>((picture.topRow - 1) * pc::kRowBytes);
    screen::DrawCrunchedImage(machine, picture.image.ImageAddress(), destination);
    const pc::VideoBytes& cells = machine.Video().Shown();
    const auto rows = std::size_t{picture.image.ImageDepth()};
    Drawn drawn;
    const auto* firstCell = cells.data() + destination;
    // Whole 80-column rows are copied, whatever the picture's width. The picture has to end by row
    // 50, or the copy would read past the cells.
    drawn.bin.assign(firstCell, firstCell + rows * pc::kRowBytes);
    const Image screen = Rasterize(cells);
    const std::size_t lineWidth = kScreenWidth;
    const auto* firstPixel = screen.pixels.data() +
                             static_cast<std::size_t>(picture.topRow - 1) * kCellHeight * lineWidth;
    // The vector copies its range, so the result stays valid after the full screen image is gone.
    drawn.pixels = {kScreenWidth, static_cast<int>(rows) * kCellHeight,
                    std::vector<Rgb>(firstPixel, firstPixel + rows * kCellHeight * lineWidth)};
    return drawn;
}

// The set drops how often and where a colour occurs: a blank cell gives one colour, a cell with a
// glyph normally two.
std::set<Rgb> CellColours(const Image& image, int column, int row) {
    std::set<Rgb> colours;
    for (int y = 0; y < kCellHeight; ++y) {
        for (int x = 0; x < kCellWidth; ++x) {
            colours.insert(image.At(column * kCellWidth + x, row * kCellHeight + y));
        }
    }
    return colours;
}

// Column and row count from 0 here, and the cell must lie within both images; the tests compare
// the sizes first for that reason.
bool SamePixels(const Image& a, const Image& b, int column, int row) {
    for (int y = 0; y < kCellHeight; ++y) {
        for (int x = 0; x < kCellWidth; ++x) {
            const int px = column * kCellWidth + x;
            const int py = row * kCellHeight + y;
            if (a.At(px, py) != b.At(px, py))
                return false;
        }
    }
    return true;
}

TEST(PicturesRasterTest, MatchTheGoldenPngs) {
    // Only the variable's presence counts, so a value of 0 also turns the update on.
    const bool update = std::getenv("MKV_UPDATE_GOLDEN") != nullptr;
    for (const auto& picture : kPictures) {
        SCOPED_TRACE(picture.name);
        const Image pixels = Draw(picture).pixels;
        const std::filesystem::path golden = std::filesystem::path(MKV_SOURCE_DIR) /
                                             "tests/golden/raster" /
                                             (std::string(picture.name) + ".png");
        // After an update the file is read back and compared like any other, which also checks
        // that the pixels survive the PNG writer and reader.
        if (update)
            kit::WriteOutput(golden.string(), kit::EncodePng(pixels));
        const auto want = testing::ReadPng(golden);
        ASSERT_TRUE(want) << golden << " (MKV_UPDATE_GOLDEN=1 writes it)";
        ASSERT_EQ(want->width, pixels.width);
        ASSERT_EQ(want->height, pixels.height);
        for (int row = 0; row < pixels.height / kCellHeight; ++row) {
            for (int column = 0; column < pc::kScreenColumns; ++column) {
                // The first difference ends the whole test, so later pictures are not compared in
                // that run. The message counts columns and rows from 1.
                ASSERT_TRUE(SamePixels(*want, pixels, column, row))
                    << "first cell that differs: column " << column + 1 << ", picture row "
                    << row + 1 << " (MKV_UPDATE_GOLDEN=1 writes the file anew)";
            }
        }
    }
}

// Where the two fonts draw a glyph alike the cells agree pixel for pixel; where they differ,
// the cell still shows the same colours.
TEST(PicturesRasterTest, AgreeWithAnotherRendererCellForCell) {
    testing::TempDir dir;
    for (const auto& picture : kPictures) {
        SCOPED_TRACE(picture.name);
        const Drawn drawn = Draw(picture);
        const std::string bin = std::string(picture.name) + ".BIN";
        const std::string png = std::string(picture.name) + ".png";
        dir.Write(bin, drawn.bin);
        // The raw cells carry no line width, so -c 80 has to supply it. Both file names are
        // relative: the command finds them only if the working directory is the one dir wrote to.
        std::string command = "ansilove -q -f 80x50 -b 9 -c 80 -o ";
        command += png;
        command += " ";
        command += bin;
        // A missing ansilove also ends up here, as a nonzero status from the shell.
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        const auto theirs = testing::ReadPng(dir.Path() / png);
        ASSERT_TRUE(theirs);
        ASSERT_EQ(theirs->width, drawn.pixels.width);
        ASSERT_EQ(theirs->height, drawn.pixels.height);
        int alike = 0;
        int cells = 0;
        for (int row = 0; row < drawn.pixels.height / kCellHeight; ++row) {
            for (int column = 0; column < pc::kScreenColumns; ++column) {
                ++cells;
                if (SamePixels(*theirs, drawn.pixels, column, row)) {
                    ++alike;
                    continue;
                }
                // An expectation, not an assertion, so every cell with other colours is listed. A
                // wrong attribute usually shows up here even where the two fonts differ in shape.
                EXPECT_EQ(CellColours(*theirs, column, row), CellColours(drawn.pixels, column, row))
                    << "column " << column + 1 << ", picture row " << row + 1;
            }
        }
        // The count is only printed; no minimum is required, since it depends on how far the two
        // fonts agree.
        std::printf("%s: %d of %d cells pixel for pixel alike\n", picture.name, alike, cells);
    }
}

}  // namespace
}  // namespace mkv::raster
