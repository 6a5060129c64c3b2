#pragma once
// The screen's picture in a window or on a page: the largest whole scale that fits (1 at the
// least), with or without the 4:3 stretch, centred; and a pointer position in the window as the
// mouse driver's units (8 to a cell across, 1 to a pixel line down: 640 x 400 over the
// picture). Pure.

#include "raster/scale.h"

namespace mkv::host {

struct PicturePlace {
    int x = 0;  // the picture's top left corner in the window
    int y = 0;
    int scale = 1;
    bool aspect = false;
    int width = raster::kScreenWidth;
    int height = raster::kScreenHeight;
    bool operator==(const PicturePlace&) const = default;
};

// The largest scale at which the picture fits the area; 1 when even that does not.
int LargestScale(int areaWidth, int areaHeight, bool aspect);
PicturePlace PlacePicture(int windowWidth, int windowHeight, bool aspect);

struct DriverPoint {
    int x = 0;
    int y = 0;
    bool operator==(const DriverPoint&) const = default;
};

// Outside the picture, the nearest point on its edge.
DriverPoint DriverPosition(const PicturePlace& place, int windowX, int windowY);
bool OverPicture(const PicturePlace& place, int windowX, int windowY);

}  // namespace mkv::host
