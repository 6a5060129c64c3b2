#pragma once
// Pictures of the screen as PNG files: 8-bit RGB, made in memory with libpng.

#include <string>

#include "raster/raster.h"

namespace mkv::kit {

std::string EncodePng(const raster::Image& image);

}  // namespace mkv::kit
