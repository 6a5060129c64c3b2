// Any bytes as art from an editor: a .BIN, an XBin or ANSI art, the first byte choosing the
// name it comes under, whether a window of rows and a width are asked for. A KitError (or a
// UsageError, for a width given to an XBin) is the kit refusing the input; whatever it takes
// must go into a source that reads back the same.

#include <string>

#include "fuzz_support.h"
#include "kit/art/editor_art.h"
#include "kit/art/import_cells.h"
#include "kit/common/kit_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const char* names[] = {"art.bin", "art.xb", "art.ans", "art"};
    const std::string name = names[data[0] % 4];
    mkv::kit::ImportOptions options;
    if ((data[0] & 4) != 0)
        options.rows = mkv::kit::RowRange{1 + data[0] / 8, 10 + data[0] / 8};
    if ((data[0] & 128) != 0 && data[0] % 4 != 1)
        options.width = 1 + data[0] % 100;
    std::vector<mkv::kit::Diagnostic> notes;
    try {
        const auto art =
            mkv::kit::ReadEditorArt(mkv::fuzz::AsText(data + 1, size - 1), name, options, notes);
        const auto picture = mkv::kit::ScreenPicture(art, options.rows, name, notes);
        mkv::kit::ArtSource source = mkv::kit::NewArtSource("Fuzzed", "1", "");
        mkv::kit::ImportCells(source, picture, nullptr);
        if (mkv::kit::ParseArtSource(mkv::kit::FormatArtSource(source), "fuzzed.art") != source)
            __builtin_trap();
    } catch (const mkv::kit::KitError&) {
    } catch (const mkv::kit::UsageError&) {
        // a width asked for art that says its own
    }
    return 0;
}
