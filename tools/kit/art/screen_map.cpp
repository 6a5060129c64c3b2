#include "kit/art/screen_map.h"

#include "kit/art/kit_error.h"

namespace mkv::kit {

std::string ScreenMapBytes(const ArtSource& source) {
    if (source.hotspots.empty())
        throw KitError(source.name + ": the source has no hot-spot grid");
    if (source.width != pc::kScreenColumns || source.depth != pc::kScreenRows ||
        source.topRow != 1) {
        throw KitError(source.name + ": a screen map comes from a picture of the whole screen");
    }
    std::string map;
    for (const auto& row : source.hotspots) {
        for (std::size_t column = 1; column < row.size(); ++column) {
            map += row[column] == kNoHotSpot ? static_cast<char>(kMapNoHotSpot) : row[column];
        }
        map += "\r\n";
    }
    return map;
}

}  // namespace mkv::kit
