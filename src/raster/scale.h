#pragma once
// The screen's pixels enlarged: every pixel repeated `scale` times across and down, or, with
// the aspect correction, stretched down to 4:3 the way a VGA monitor drew its 400 lines over
// the height of a 640 x 480 picture (720 x 540 at scale 1). A line that falls between two
// lines of the screen mixes their colours by how much of each it covers.

#include "raster/raster.h"

namespace mkv::raster {

inline constexpr int kAspectHeight = 540;

struct PictureSize {
    int width = 0;
    int height = 0;
    bool operator==(const PictureSize&) const = default;
};

// The size of the screen at a scale of 1 or more.
PictureSize ScaledSize(int scale, bool aspect);
Image Scale(const Image& screen, int scale, bool aspect);

}  // namespace mkv::raster
