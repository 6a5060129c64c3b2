#pragma once
// The raw .BIN form that text-mode art editors read and write: 80 cells a row, each a
// character byte and an attribute byte, no header. A SAUCE record at the end, which editors
// add, is passed over on import.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/art/art_source.h"
#include "kit/art/picture.h"

namespace mkv::kit {

inline constexpr std::size_t kBinRowBytes = 160;

// The cells as the screen shows them after the picture is drawn; a cell the picture does not
// draw is exported blank, light grey on black.
std::string BinBytes(const Picture& picture);

// The cells of a .BIN file, rows of 80; throws KitError naming `fileName`.
std::vector<pc::TextCell> ReadBinCells(std::string_view bytes, std::string_view fileName);

// Puts imported cells into a source. `source` brings the header and legend (a fresh one or an
// existing file's, whose depth the cells must match); its '-' cells stay undrawn, a cell
// equal to the one underneath becomes '.', every other cell is drawn, and colours without a
// symbol get one.
void ImportCells(ArtSource& source, const std::vector<pc::TextCell>& cells, const Picture* under);

}  // namespace mkv::kit
