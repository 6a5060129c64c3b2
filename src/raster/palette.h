#pragma once
// The 16 text colours as the VGA's palette shows them, in 24-bit RGB (0xRRGGBB). Colour 6 is
// brown: the palette lowers its green, where a plain 3-bit scheme would give dark yellow.

#include <array>
#include <cstdint>

namespace mkv::raster {

using Rgb = std::uint32_t;

inline constexpr std::array<Rgb, 16> kVgaPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

}  // namespace mkv::raster
