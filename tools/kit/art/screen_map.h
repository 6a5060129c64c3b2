#pragma once
// MURKVALE.MAP, the reader's screen map, from the hot-spot grid of a full-screen source: one
// line for each of the 50 rows, ending in CR LF. The reader looks a cell up one column to the
// left (byte p of a row is screen column p + 1), so a line holds columns 2 to 80; a cell
// without a hot-spot is byte 250, never a blank, which the reader would strip.

#include <string>

#include "kit/art/art_source.h"

namespace mkv::kit {

inline constexpr unsigned char kMapNoHotSpot = 250;

std::string ScreenMapBytes(const ArtSource& source);

}  // namespace mkv::kit
