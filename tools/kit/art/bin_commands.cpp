// murkvale-kit art2bin and bin2art: exchange with the text-mode art editors.

#include <filesystem>
#include <string>

#include "kit/art/art_commands.h"
#include "kit/art/bin_form.h"
#include "kit/common/files.h"
#include "kit/common/kit_error.h"

namespace mkv::kit {

namespace {

int RunArtToBin(CommandLine& line) {
    const auto operands = line.Operands(2, 2);
    RefuseSameFile(operands[0], operands[1]);
    WriteOutput(operands[1], BinBytes(LoadPicture(operands[0])));
    return kExitDone;
}

int RunBinToArt(CommandLine& line) {
    const auto name = line.Option("--name");
    const auto row = line.Option("--row");
    const auto over = line.Option("--over");
    const auto operands = line.Operands(2, 2);
    const std::string& bin = operands[0];
    const std::filesystem::path path(operands[1]);
    RefuseSameFile(bin, operands[1]);
    const bool update = operands[1] != kStandardStream && std::filesystem::exists(path);
    if (update && (name || row || over))
        throw UsageError(operands[1] + " exists: --name, --row and --over are for a new source");
    if (!update && !name)
        throw UsageError("a new source needs --name");
    ArtSource source =
        update ? LoadArtSource(path) : NewArtSource(*name, row.value_or("1"), over.value_or(""));
    const std::vector<pc::TextCell> cells = ReadBinCells(ReadInput(bin), InputName(bin));
    if (source.over.empty()) {
        ImportCells(source, cells, nullptr);
    } else {
        const Picture under = LoadPicture(path.parent_path() / source.over);
        ImportCells(source, cells, &under);
    }
    WriteOutput(operands[1], FormatArtSource(source));
    return kExitDone;
}

}  // namespace

KitCommand ArtToBinCommand() {
    return {"art2bin",
            "SOURCE.art OUTPUT.BIN",
            "export a picture as a .BIN file (80 cells a row, character then attribute)",
            "SOURCE.art   a picture source, with the pictures it is drawn over\n"
            "OUTPUT.BIN   the cells as the screen shows them; - writes standard output",
            "murkvale-kit art2bin art/setup_screen.art SETUP.BIN",
            RunArtToBin};
}

KitCommand BinToArtCommand() {
    return {"bin2art",
            "INPUT.BIN SOURCE.art [--name NAME] [--row ROW] [--over FILE]",
            "import a .BIN file into a picture source (a new one needs --name)",
            "INPUT.BIN    80 cells a row, character then attribute; - reads standard input\n"
            "SOURCE.art   an existing source keeps its header, legend and '-' cells;\n"
            "             cells equal to the 'over' picture's become '.'\n"
            "--name NAME  a new source's picture name in the program\n"
            "--row ROW    a new source's first screen row (1)\n"
            "--over FILE  a new source's picture underneath, relative to SOURCE.art",
            "murkvale-kit bin2art SETUP.BIN art/setup_screen.art\n"
            "murkvale-kit bin2art LOGO.BIN logo.art --name Logo",
            RunBinToArt};
}

}  // namespace mkv::kit
