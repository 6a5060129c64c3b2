#pragma once
// hotspots: an issue's screen map drawn over the menu frame, in the terminal or as a PNG.

#include "kit/common/command.h"

namespace mkv::kit {

KitCommand HotSpotsCommand();

}  // namespace mkv::kit
