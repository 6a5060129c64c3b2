// murkvale-kit art2bin and bin2art: exchange with the text-mode art editors.

#include <filesystem>
#include <string>

#include "kit/art/art_commands.h"
#include "kit/art/bin_form.h"
#include "kit/art/editor_art.h"
#include "kit/art/import_cells.h"
#include "kit/common/files.h"
#include "kit/common/kit_error.h"

namespace mkv::kit {

namespace {

// The two names are compared before anything is read or written, so the export can't replace the
// source it is made from.
int RunArtToBin(CommandLine& line) {
    const auto operands = line.Operands(2, 2);
    RefuseSameFile(operands[0], operands[1]);
    WriteOutput(operands[1], BinBytes(LoadPicture(operands[0])));
    return kExitDone;
}

// Imports into an existing source when the output file is there, and otherwise starts a new one
// from --name. The output is written last, after the input, the source and any picture underneath
// have been read, so a failure in any of these leaves an existing source as it was.
int RunBinToArt(CommandLine& line) {
    const auto name = line.Option("--name");
    const auto row = line.Option("--row");
    const auto over = line.Option("--over");
    ImportOptions options;
    if (const auto rows = line.Option("--rows"))
        options.rows = ParseRowRange(*rows);
    if (const auto width = line.Option("--width"))
        options.width = ParseWidth(*width);
    const auto operands = line.Operands(2, 2);
    const std::string& input = operands[0];
    const std::filesystem::path path(operands[1]);
    RefuseSameFile(input, operands[1]);
    // Standard output never counts as an existing source, so writing to it needs --name like any
    // new source.
    const bool update = operands[1] != kStandardStream && std::filesystem::exists(path);
    // An existing source brings its own name, row and 'over' picture, so these options are refused
    // rather than ignored.
    if (update && (name || row || over))
        throw UsageError(operands[1] + " exists: --name, --row and --over are for a new source");
    if (!update && !name)
        throw UsageError("a new source needs --name");
    // The name is surely set when it is read here: without an update, a missing one was refused
    // just above. A new source starts at row 1 with no picture underneath unless told otherwise.
    ArtSource source =
        update ? LoadArtSource(path) : NewArtSource(*name, row.value_or("1"), over.value_or(""));
    // Collects the remarks of both the reading and the cutting to a window; they are printed
    // together once the import has succeeded.
    std::vector<Diagnostic> notes;
    const std::string shown = InputName(input);
    const EditorArt art = ReadEditorArt(ReadInput(input), shown, options, notes);
    const Picture imported = ScreenPicture(art, options.rows, shown, notes);
    if (source.over.empty()) {
        ImportCells(source, imported, nullptr);
    } else {
        // The 'over' file is looked up from the source's own folder, not the current one: with
        // art/logo.art and 'over menu.art' it is art/menu.art. When writing to standard output the
        // folder part is empty, so the current folder is used.
        const Picture under = LoadPicture(path.parent_path() / source.over);
        ImportCells(source, imported, &under);
    }
    for (const auto& note : notes) PrintDiagnostic(note, "murkvale-kit bin2art");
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

// The row default of 1 in this text is set by RunBinToArt, so the two must be changed together.
KitCommand BinToArtCommand() {
    return {"bin2art",
            "INPUT SOURCE.art [--rows FIRST-LAST] [--width N] [--name NAME] [--row ROW] "
            "[--over FILE]",
            "import an art editor's .BIN, XBin (.XB) or ANSI (.ANS) file into a picture source",
            "INPUT        a .BIN (rows of cells, character then attribute), an XBin (known by\n"
            "             its mark; its palette and font are left out) or ANSI art (a name\n"
            "             ending .ANS, .ASC or .DIZ, or a SAUCE record saying so); - reads\n"
            "             standard input. A SAUCE record's width and iCE flag are read.\n"
            "SOURCE.art   an existing source keeps its header, legend and '-' cells; cells\n"
            "             equal to the 'over' picture's become '.'; new colours get new\n"
            "             symbols, blink (or bright background) as the attribute says\n"
            "--rows FIRST-LAST  the window of up to 50 rows to take from a taller art\n"
            "--width N    a .BIN's cells a row, or the columns ANSI art wraps at (80)\n"
            "--name NAME  a new source's picture name in the program\n"
            "--row ROW    a new source's first screen row (1)\n"
            "--over FILE  a new source's picture underneath, relative to SOURCE.art",
            "murkvale-kit bin2art SETUP.BIN art/setup_screen.art\n"
            "murkvale-kit bin2art --rows 26-75 TALL.ANS logo.art --name Logo",
            RunBinToArt};
}

}  // namespace mkv::kit
