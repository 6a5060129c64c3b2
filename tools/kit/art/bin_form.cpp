/*
 * Converts between cell grids and headerless pairs of character and attribute bytes, row by row.
 * Writing flattens a picture's optional cells into pairs. Reading settles the row width first,
 * because the number of rows follows only from the file size divided by it.
 */
#include "kit/art/bin_form.h"

#include "kit/common/kit_error.h"

namespace mkv::kit {

std::string BinBytes(const Picture& picture) {
    if (picture.width != pc::kScreenColumns) {
        throw KitError({}, picture.name + ": a .BIN picture is 80 columns wide");
    }
    std::string bytes;
    for (const auto& cell : picture.cells) {
        // An undrawn cell still takes its two bytes; skipping it would shift every later cell.
        const pc::TextCell shown = cell.value_or(pc::TextCell{' ', 0x07});
        bytes += static_cast<char>(shown.character);
        bytes += static_cast<char>(shown.attribute);
    }
    return bytes;
}

EditorArt ReadBin(const SauceSplit& file, std::optional<int> width, const std::string& fileName) {
    EditorArt art;
    art.width = width.value_or(file.sauce ? file.sauce->Width().value_or(pc::kScreenColumns)
                                          : pc::kScreenColumns);
    art.iceColours = file.sauce && file.sauce->IceColours();
    const std::string_view bytes = file.content;
    const std::size_t rowBytes = 2 * static_cast<std::size_t>(art.width);
    // At 80 columns a row is 160 bytes, so 8000 bytes give a depth of 50 and 8001 are refused. As
    // rowBytes is even, the loop below can read bytes[at + 1] without a check of its own.
    if (bytes.empty() || bytes.size() % rowBytes != 0) {
        throw KitError({fileName}, std::to_string(bytes.size()) + " bytes are no whole rows of " +
                                       std::to_string(art.width) + " cells (" +
                                       std::to_string(rowBytes) +
                                       " bytes); --width gives another width");
    }
    art.depth = static_cast<int>(bytes.size() / rowBytes);
    art.cells.reserve(bytes.size() / 2);
    for (std::size_t at = 0; at < bytes.size(); at += 2) {
        const auto character = static_cast<std::uint8_t>(bytes[at]);
        art.cells.push_back({character == 0 ? std::uint8_t{' '} : character,
                             static_cast<std::uint8_t>(bytes[at + 1])});
    }
    return art;
}

}  // namespace mkv::kit
