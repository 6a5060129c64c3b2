#pragma once
// MURKVALE.MAP, the reader's screen map, from the hot-spot grid of a full-screen source: one
// line for each of the 50 rows, ending in CR LF. The reader looks a cell up one column to the
// left (byte p of a row is screen column p + 1), so a line holds columns 2 to 80; a cell
// without a hot-spot is byte 250, never a blank, which the reader would strip.

#include <string>
#include <vector>

#include "kit/art/art_source.h"
#include "kit/common/diagnostic.h"

namespace mkv::kit {

inline constexpr unsigned char kMapNoHotSpot = 250;

// A letter in the grid's first or last column gives a warning: the map drops the first, and
// no click reaches the last.
std::string ScreenMapBytes(const ArtSource& source, std::vector<Diagnostic>& warnings);

}  // namespace mkv::kit
