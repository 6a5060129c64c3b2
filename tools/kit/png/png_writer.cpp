/*
 * Unpacks the image into RGB bytes and has libpng write them into a string, turning a failure of
 * either call into a KitError.
 */
#include "kit/png/png_writer.h"

#include <png.h>

#include <vector>

#include "kit/common/kit_error.h"

namespace mkv::kit {

std::string EncodePng(const raster::Image& image) {
    std::vector<png_byte> rgb;
    rgb.reserve(image.pixels.size() * 3);
    // A pixel holds red, green and blue from the top down: 0xAA5500 gives AA, 55, 00.
    for (const raster::Rgb pixel : image.pixels) {
        rgb.push_back(static_cast<png_byte>(pixel >> 16));
        rgb.push_back(static_cast<png_byte>(pixel >> 8));
        rgb.push_back(static_cast<png_byte>(pixel));
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // The first call measures, the second writes.
    std::string bytes;
    // A null buffer asks only for the size. The row stride of 0 tells libpng that rows follow each
    // other without gaps.
    if (png_image_write_to_memory(&png, nullptr, &size, 0, rgb.data(), 0, nullptr)) {
        bytes.resize(size);
        if (png_image_write_to_memory(&png, bytes.data(), &size, 0, rgb.data(), 0, nullptr)) {
            // Cuts the string to the bytes really written.
            bytes.resize(size);
            return bytes;
        }
    }
    throw KitError({}, std::string("cannot make the PNG: ") + png.message);
}

}  // namespace mkv::kit
