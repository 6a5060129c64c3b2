#pragma once
// A picture as its stream draws it: for every cell of its rows, the cell written or nothing
// (the screen keeps what it held). The cells a source takes from the picture it is drawn
// over are filled in, so the stream draws them itself.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "kit/art/art_source.h"
#include "pc/text_cell.h"

namespace mkv::kit {

struct Picture {
    std::string name;
    int width = 0;
    int depth = 0;
    int topRow = 1;
    std::vector<std::optional<pc::TextCell>> cells;  // depth rows of width

    const std::optional<pc::TextCell>& At(int row, int column) const {
        return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(column)];
    }
    std::uint16_t Destination() const {
        return static_cast<std::uint16_t>((topRow - 1) * pc::kRowBytes);
    }
};

// `under` is the picture the source's 'over' line names, already loaded, or null.
Picture ResolvePicture(const ArtSource& source, const Picture* under);
// Reads a source and the chain of sources it is drawn over.
Picture LoadPicture(const std::filesystem::path& path);
ArtSource LoadArtSource(const std::filesystem::path& path);

}  // namespace mkv::kit
