// murkvale-kit hotspots: where a click does what, drawn over the menu frame.

#include "kit/hotspots/hotspots_command.h"

#include <cstdio>
#include <filesystem>

#include "kit/art/terminal_text.h"
#include "kit/check/reader_files.h"
#include "kit/common/files.h"
#include "kit/common/kit_error.h"
#include "kit/hotspots/hot_spot_view.h"
#include "kit/png/png_writer.h"
#include "raster/raster.h"

namespace mkv::kit {

namespace {

// The screen map as the reader reads it at start-up.
data::ScreenMap ReadMap(const std::string& directory) {
    // Reads the map through the reader's own parser, so what is drawn is what the reader would act
    // on. A failure ends the command here, before any drawing.
    const std::string name = (std::filesystem::path(directory) / "MURKVALE.MAP").string();
    ReaderFile file(name);
    data::ScreenMap map;
    const auto outcome =
        file.Read([&](data::TextFileReader& reader) { data::ReadScreenMap(reader, map); });
    // The file's own failure goes before the parser's when both are set.
    const auto failure = file.Failure() ? file.Failure() : outcome.failure;
    if (failure) {
        throw KitError({name}, "the reader fails on it with " + FailureQuote(*failure) +
                                   " (murkvale-kit check tells more)");
    }
    return map;
}

// Up to 50 rows of cells as a screen for the raster; rows the cells do not fill are blank.
raster::Image Screen(const std::vector<std::optional<pc::TextCell>>& cells) {
    // The rasterizer takes a full screen of bytes, character then attribute for each cell, so
    // short input is filled up and cells beyond the screen are dropped.
    pc::VideoBytes bytes{};
    for (std::size_t at = 0; at < bytes.size() / 2; ++at) {
        // Both a cell past the end and an empty one become a blank with attribute 0, black on
        // black.
        const pc::TextCell cell =
            at < cells.size() ? cells[at].value_or(pc::TextCell{' ', 0}) : pc::TextCell{' ', 0};
        bytes[2 * at] = cell.character;
        bytes[2 * at + 1] = cell.attribute;
    }
    return raster::Rasterize(bytes);
}

// Without --png the screen and legend go to standard output as text; with it both are rasterized
// and joined into one picture.
int Run(CommandLine& line) {
    const auto png = line.Option("--png");
    const std::string directory = line.Operands(1, 1)[0];
    const HotSpotView view = MakeHotSpotView(ReadMap(directory));
    if (!png) {
        const std::string text = TerminalText(view.screen, pc::kScreenColumns) +
                                 TerminalText(view.legend, pc::kScreenColumns);
        std::fwrite(text.data(), 1, text.size(), stdout);
        return kExitDone;
    }
    // The screen, and under it a screen's worth of legend.
    raster::Image image = Screen(view.screen);
    // This is a full screen high whatever the legend's length, so only its used rows are copied
    // below. With all eight hot-spots present and no stray codes the legend has 13 rows: a
    // heading, eight hot-spots and four of notes.
    const raster::Image legend = Screen(view.legend);
    const int legendHeight =
        raster::kCellHeight * static_cast<int>(view.legend.size() / pc::kScreenColumns);
    // Pixels run row by row and both images have the same width, so appending whole rows extends
    // the picture downwards. The height must grow by the same amount, because the PNG encoder
    // takes its dimensions from it.
    image.pixels.insert(
        image.pixels.end(), legend.pixels.begin(),
        legend.pixels.begin() + static_cast<std::ptrdiff_t>(legendHeight) * legend.width);
    image.height += legendHeight;
    WriteOutput(*png, EncodePng(image));
    return kExitDone;
}

}  // namespace

KitCommand HotSpotsCommand() {
    return {"hotspots",
            "[--png OUT.png] ISSUE_DIR",
            "show where a click does what: the screen map's hot-spots over the menu frame",
            "ISSUE_DIR      the issue's directory, whose MURKVALE.MAP is read as the reader\n"
            "               reads it\n"
            "--png OUT.png  the same as a picture, the screen as a VGA shows it with the\n"
            "               legend under it, instead of on the terminal\n"
            "\n"
            "Every hot-spot's cells show its letter in a colour of its kind; the legend says\n"
            "what each does in the menu and in the reader, and how many cells answer a\n"
            "click with an insult.",
            "murkvale-kit hotspots myissue/built\n"
            "murkvale-kit hotspots --png hotspots.png myissue/built",
            Run};
}

}  // namespace mkv::kit
