#pragma once
// The 8 x 8 font of code page 437, made at build time from cp437_8x8.font. A glyph is 8 rows,
// the top one first; bit 7 of a row is its leftmost pixel.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace mkv::raster {

inline constexpr int kGlyphRows = 8;
inline constexpr std::size_t kFontBytes = std::size_t{256} * kGlyphRows;

extern const std::array<std::uint8_t, kFontBytes> kFontRows;

inline std::span<const std::uint8_t, kGlyphRows> Glyph(std::uint8_t character) {
    return std::span<const std::uint8_t, kGlyphRows>(
        kFontRows.data() + std::size_t{character} * kGlyphRows, kGlyphRows);
}

}  // namespace mkv::raster
