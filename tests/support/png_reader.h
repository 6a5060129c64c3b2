#pragma once
// PNG files read back for comparison: the golden pictures and another renderer's output.

#include <png.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "raster/raster.h"

namespace mkv::testing {

// Any PNG that libpng reads, as RGB; none when the file is missing or no PNG.
inline std::optional<raster::Image> ReadPng(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
        return std::nullopt;
    png.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&png);
        return std::nullopt;
    }
    raster::Image image{static_cast<int>(png.width), static_cast<int>(png.height), {}};
    for (std::size_t at = 0; at + 2 < rgb.size(); at += 3) {
        image.pixels.push_back(raster::Rgb{rgb[at]} << 16 | raster::Rgb{rgb[at + 1]} << 8 |
                               rgb[at + 2]);
    }
    return image;
}

}  // namespace mkv::testing
