#pragma once
// The screen map made visible: the menu frame with every hot-spot's cells lettered and
// coloured, the entry list marked, and a legend of what each hot-spot does in the menu and in
// the reader and how many cells answer a click with an insult. Cells, so that the terminal
// and the raster show the same.

#include <optional>
#include <vector>

#include "data/screen_map.h"
#include "pc/text_cell.h"

namespace mkv::kit {

struct HotSpotView {
    std::vector<std::optional<pc::TextCell>> screen;  // 80 x 50
    std::vector<std::optional<pc::TextCell>> legend;  // 80 a row, as many rows as it takes
};

HotSpotView MakeHotSpotView(const data::ScreenMap& map);

}  // namespace mkv::kit
