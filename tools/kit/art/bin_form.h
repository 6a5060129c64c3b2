#pragma once
// The raw .BIN form that text-mode art editors read and write: rows of cells, each a
// character byte and an attribute byte, no header; 80 cells a row unless a SAUCE record, or
// the author, says otherwise.

#include <optional>
#include <string>
#include <string_view>

#include "kit/art/editor_art.h"
#include "kit/art/picture.h"
#include "kit/art/sauce.h"

namespace mkv::kit {

// The cells as the screen shows them after the picture is drawn; a cell the picture does not
// draw is exported blank, light grey on black.
std::string BinBytes(const Picture& picture);

// `width` cells a row, else the SAUCE record's width, else 80. Character 0 shows as a blank
// and comes in as one. Throws KitError naming `fileName` for a file of no whole rows.
EditorArt ReadBin(const SauceSplit& file, std::optional<int> width, const std::string& fileName);

}  // namespace mkv::kit
