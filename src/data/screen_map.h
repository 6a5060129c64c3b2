#pragma once
// Which screen cells are clickable, and as which hot-spot: one text row per screen row, read
// from MURKVALE.MAP at start-up.

#include <array>
#include <cstdint>
#include <string>

#include "data/text_file_reader.h"

namespace mkv::data {

inline constexpr int kMapRows = 50;

// The code of a clickable cell; 0 for none.
using HotSpot = std::int16_t;

// The hot-spots the reader's screen map lays out.
namespace hot {
inline constexpr HotSpot kNone = 0;
// The four buttons of the bar: in the menu they choose sections 1 to 4; in the reader the
// first pages down, the second up, and the fourth goes back to the menu.
inline constexpr HotSpot kFirstButton = 1;
inline constexpr HotSpot kNextPageButton = 1;
inline constexpr HotSpot kPreviousPageButton = 2;
inline constexpr HotSpot kReturnButton = 4;
inline constexpr HotSpot kLastButton = 4;
// The scroll column: its arrows step a line and repeat while held; its track pages.
inline constexpr HotSpot kUpArrows = 5;
inline constexpr HotSpot kPageUpTrack = 6;
inline constexpr HotSpot kPageDownTrack = 7;
inline constexpr HotSpot kDownArrows = 8;
}  // namespace hot

struct ScreenMap {
    // Byte p of row r (both from 1) is the cell in screen row r, column p + 1.
    std::array<std::string, kMapRows> rows;
};

// Fifty text items, one a row.
void ReadScreenMap(TextFileReader& reader, ScreenMap& map);

// The hot-spot under a click: clickRow counts from 1, clickColumn from 0, so the column is
// the map byte's position. Screen columns 1 and 80, code 250, and positions past the end of a
// short row are no hot-spot; any other code c is hot-spot c - 64.
HotSpot HotSpotAt(const ScreenMap& map, int clickRow, int clickColumn);

}  // namespace mkv::data
