/*
 * Loads the map's rows of text and turns a clicked cell into a hot-spot through the byte stored
 * for it.
 */
#include "data/screen_map.h"

namespace mkv::data {

namespace {

constexpr int kFirstColumn = 1;
constexpr int kLastColumn = 78;
constexpr int kNoHotSpotCode = 250;
constexpr int kCodeBase = 64;

}  // namespace

void ReadScreenMap(TextFileReader& reader, ScreenMap& map) {
    for (auto& row : map.rows) row = reader.ReadText();
}

HotSpot HotSpotAt(const ScreenMap& map, int clickRow, int clickColumn) {
    if (clickColumn < kFirstColumn || clickColumn > kLastColumn)
        return 0;
    if (clickRow < 1 || clickRow > kMapRows)
        return 0;
    const std::string& row = map.rows[clickRow - 1];
    if (static_cast<std::size_t>(clickColumn) > row.size())
        return 0;
    // Without the cast a signed char would make 250 into -6, and the test below would miss it.
    const int code = static_cast<unsigned char>(row[clickColumn - 1]);
    if (code == kNoHotSpotCode)
        return 0;
    // An 'A', code 65, gives hot-spot 1.
    return static_cast<HotSpot>(code - kCodeBase);
}

}  // namespace mkv::data
