/*
 * Turns the hot-spot grid of a full-screen source into the map's text and collects warnings for
 * letters at the grid's edges. ScreenMapBytes throws before it builds anything when the grid is
 * absent or the picture is not the whole screen; warnings do not stop it.
 */
#include "kit/art/screen_map.h"

#include "kit/common/kit_error.h"

namespace mkv::kit {

namespace {

void WarnOfEdges(const ArtSource& source, std::size_t row, std::vector<Diagnostic>& warnings) {
    const std::string& cells = source.hotspots[row];
    const int line = source.origin.hotspotsLine + static_cast<int>(row);
    if (cells.front() != kNoHotSpot) {
        warnings.push_back({{source.origin.file, line, 1},
                            Severity::Warning,
                            "hot-spot in screen column 1 is dropped: the map holds columns 2 to "
                            "80, and no click in column 1 finds a hot-spot"});
    }
    if (cells.back() != kNoHotSpot) {
        warnings.push_back({{source.origin.file, line, static_cast<int>(cells.size())},
                            Severity::Warning,
                            "no click reaches a hot-spot in screen column 80: the reader never "
                            "looks that column up"});
    }
}

}  // namespace

std::string ScreenMapBytes(const ArtSource& source, std::vector<Diagnostic>& warnings) {
    if (source.hotspots.empty())
        throw KitError({source.origin.file}, "the source has no hot-spot grid");
    if (source.width != pc::kScreenColumns || source.depth != pc::kScreenRows ||
        source.topRow != 1) {
        throw KitError({source.origin.file},
                       "a screen map comes from a picture of the whole screen (size 80 50, row 1)");
    }
    std::string map;
    for (std::size_t row = 0; row < source.hotspots.size(); ++row) {
        WarnOfEdges(source, row, warnings);
        const std::string& cells = source.hotspots[row];
        // Starting at 1 drops the first column: a row of 80 cells gives 79 bytes, then CR LF.
        for (std::size_t column = 1; column < cells.size(); ++column) {
            map += cells[column] == kNoHotSpot ? static_cast<char>(kMapNoHotSpot) : cells[column];
        }
        map += "\r\n";
    }
    return map;
}

}  // namespace mkv::kit
