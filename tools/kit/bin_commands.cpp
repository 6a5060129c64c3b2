// murkvale-kit art2bin and bin2art: exchange with the text-mode art editors.

#include <filesystem>
#include <string>

#include "kit/art/bin_form.h"
#include "kit/art/command_support.h"
#include "kit/art_commands.h"

namespace mkv::kit {

namespace {

constexpr std::string_view kArtToBin = "art2bin";
constexpr std::string_view kBinToArt = "bin2art";

// A first argument that starts with '-' is taken for an option, and this command has none.
int RunArtToBin(std::span<const std::string_view> arguments) {
    if (arguments.size() != 2 || arguments[0].starts_with("-")) {
        return UsageError(kArtToBin, "expected SOURCE.art OUTPUT.BIN");
    }
    return Guarded(kArtToBin, [&] {
        // The picture is loaded and turned into bytes before WriteWholeFile is called, so a source
        // that fails to load leaves the output untouched.
        WriteWholeFile(std::string(arguments[1]), BinBytes(LoadPicture(std::string(arguments[0]))));
    });
}

// The values stay text here and go to NewArtSource as they were typed; a row that is not given is
// 1.
struct NewSourceOptions {
    std::string name;
    std::string row = "1";
    std::string over;
};

// --name, --row and --over, for a source that does not exist yet.
bool ParseOptions(std::span<const std::string_view> options, NewSourceOptions& out) {
    // Options are read in pairs of name and value, and a repeated one keeps its last value. With
    // --name X --row the loop stops after the first pair, and the odd count of 3 makes the result
    // false.
    for (std::size_t at = 0; at + 1 < options.size(); at += 2) {
        std::string* value = options[at] == "--name"   ? &out.name
                             : options[at] == "--row"  ? &out.row
                             : options[at] == "--over" ? &out.over
                                                       : nullptr;
        if (value == nullptr)
            return false;
        *value = options[at + 1];
    }
    return options.size() % 2 == 0;
}

int RunBinToArt(std::span<const std::string_view> arguments) {
    NewSourceOptions options;
    // The count is tested first because subspan(2) needs at least two arguments.
    if (arguments.size() < 2 || !ParseOptions(arguments.subspan(2), options)) {
        return UsageError(kBinToArt,
                          "expected INPUT.BIN SOURCE.art [--name NAME --row ROW --over FILE]");
    }
    const std::string bin(arguments[0]);
    const std::filesystem::path path(arguments[1]);
    const bool update = std::filesystem::exists(path);
    // Refuses both mismatches at once: true == true is an existing source with options, false ==
    // false a new source without them.
    if (update == (arguments.size() > 2)) {
        return UsageError(kBinToArt, update ? "the options are only for a new source"
                                            : "a new source needs --name");
    }
    return Guarded(kBinToArt, [&] {
        ArtSource source =
            update ? LoadArtSource(path) : NewArtSource(options.name, options.row, options.over);
        const std::vector<pc::TextCell> cells = ReadBinCells(ReadWholeFile(bin), bin);
        if (source.over.empty()) {
            ImportCells(source, cells, nullptr);
        } else {
            // The name is taken from the source's own directory, not the current one: art/a.art
            // drawn over b.art loads art/b.art.
            const Picture under = LoadPicture(path.parent_path() / source.over);
            ImportCells(source, cells, &under);
        }
        // Written last, after the import has gone through in memory, so an exception in an earlier
        // step leaves an existing source as it was.
        WriteWholeFile(path, FormatArtSource(source));
    });
}

}  // namespace

KitCommand ArtToBinCommand() {
    return {kArtToBin, "SOURCE.art OUTPUT.BIN",
            "export a picture as a .BIN file (80 cells a row, character then attribute)",
            RunArtToBin};
}

KitCommand BinToArtCommand() {
    return {kBinToArt, "INPUT.BIN SOURCE.art [--name NAME --row ROW --over FILE]",
            "import a .BIN file into a source (a new one needs --name)", RunBinToArt};
}

}  // namespace mkv::kit
