/*
 * Fits the picture into a window and maps pointer positions back onto it. The pointer functions
 * work from the place PlacePicture gave, so it must be worked out again when the window's size
 * changes.
 */
#include "host/common/picture_place.h"

#include <algorithm>

#include "pc/mouse_driver.h"
#include "pc/text_cell.h"

namespace mkv::host {

namespace {

constexpr int kDriverWidth = pc::kScreenColumns * pc::kMouseUnitsPerCell;
constexpr int kDriverHeight = pc::kScreenRows * pc::kMouseUnitsPerCell;

}  // namespace

int LargestScale(int areaWidth, int areaHeight, bool aspect) {
    const raster::PictureSize one = raster::ScaledSize(1, aspect);
    // Division rounds down and the tighter side decides: room for 2.5 pictures across and 3.1 down
    // gives 2.
    return std::max(1, std::min(areaWidth / one.width, areaHeight / one.height));
}

PicturePlace PlacePicture(int windowWidth, int windowHeight, bool aspect) {
    const int scale = LargestScale(windowWidth, windowHeight, aspect);
    const raster::PictureSize size = raster::ScaledSize(scale, aspect);
    // The corner is negative when the window is smaller than the picture at scale 1.
    return {(windowWidth - size.width) / 2,
            (windowHeight - size.height) / 2,
            scale,
            aspect,
            size.width,
            size.height};
}

DriverPoint DriverPosition(const PicturePlace& place, int windowX, int windowY) {
    // Stopping at width - 1 keeps the result below 640: at width 1280, 1279 * 640 / 1280 gives
    // 639.
    const int x = std::clamp(windowX - place.x, 0, place.width - 1);
    const int y = std::clamp(windowY - place.y, 0, place.height - 1);
    return {x * kDriverWidth / place.width, y * kDriverHeight / place.height};
}

bool OverPicture(const PicturePlace& place, int windowX, int windowY) {
    return windowX >= place.x && windowX < place.x + place.width && windowY >= place.y &&
           windowY < place.y + place.height;
}

}  // namespace mkv::host
