#pragma once
// The reader's menu frame as its source, art/menu_frame.art, taken into the kit at build time:
// the picture every other one is drawn over, and the hot-spot grid of the reader's screen map.

#include <string_view>

#include "kit/art/picture.h"

namespace mkv::kit {

extern const std::string_view kMenuFrameSource;

Picture MenuFramePicture();

}  // namespace mkv::kit
