// murkvale-kit show: a picture in the terminal, to look at it without the reader; or as a PNG,
// as a VGA shows it.

#include <algorithm>
#include <cstdio>
#include <string>

#include "kit/art/art_commands.h"
#include "kit/art/bin_form.h"
#include "kit/art/picture.h"
#include "kit/art/terminal_text.h"
#include "kit/common/files.h"
#include "kit/png/screen_picture.h"

namespace mkv::kit {

namespace {

// The picture's rows from the top of a screen, drawn on a blank one as the reader draws it.
pc::VideoBytes CellsOf(const Picture& picture) {
    const std::string bin = BinBytes(picture);
    pc::VideoBytes cells{};
    std::copy_n(bin.begin(), std::min(bin.size(), cells.size()), cells.begin());
    return cells;
}

int Run(CommandLine& line) {
    const auto png = line.Option("--png");
    // The picture's options go with --png alone; without it they are options no one takes.
    const PictureOptions options = png ? ReadPictureOptions(line) : PictureOptions{};
    const auto operands = line.Operands(1, 1);
    const Picture picture = LoadPicture(operands[0]);
    if (png) {
        WriteOutput(*png, ScreenPng(CellsOf(picture), picture.depth, options));
        return kExitDone;
    }
    const std::string text = TerminalText(picture.cells, picture.width);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return kExitDone;
}

}  // namespace

KitCommand ShowCommand() {
    return {"show",
            "[--png OUT.png [--scale N] [--aspect] [--cursor COL,ROW]] SOURCE.art",
            "print a picture in the terminal's colours, or write it as a PNG",
            "SOURCE.art         a picture source, with the pictures it is drawn over\n"
            "--png OUT.png      the picture as a VGA shows it, its rows from the top (- for\n"
            "                   standard output); cells it does not draw are grey on black\n"
            "--scale N          every pixel N times (1-8)\n"
            "--aspect           stretched to 4:3 as a VGA monitor showed it\n"
            "--cursor COL,ROW   the mouse cursor on that cell; without it none",
            "murkvale-kit show art/setup_screen.art\n"
            "murkvale-kit show --png setup.png --aspect art/setup_screen.art",
            Run};
}

}  // namespace mkv::kit
