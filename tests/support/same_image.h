/*
 * Checks presence, then size, then every pixel, and returns a gtest result whose message holds a
 * count and the first difference only.
 */
#pragma once
// Two pictures compared for a test, with a short account of where they differ (gtest would
// print every pixel).

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

#include "raster/raster.h"

namespace mkv::testing {

inline ::testing::AssertionResult SameImage(const std::optional<raster::Image>& seen,
                                            const raster::Image& want) {
    if (!seen)
        return ::testing::AssertionFailure() << "no picture";
    // The loop indexes seen by want's pixel count, so unequal sizes must end here.
    if (seen->width != want.width || seen->height != want.height) {
        return ::testing::AssertionFailure()
               << seen->width << " x " << seen->height << " instead of " << want.width << " x "
               << want.height;
    }
    std::size_t differing = 0;
    std::size_t first = 0;
    for (std::size_t at = 0; at < want.pixels.size(); ++at) {
        // The count rises only on a difference, and its old value 0 marks the first one.
        if (seen->pixels[at] != want.pixels[at] && differing++ == 0)
            first = at;
    }
    if (differing == 0)
        return ::testing::AssertionSuccess();
    // Pixels lie row by row: at width 640, index 1285 is x 5, y 2.
    const auto x = static_cast<int>(first % static_cast<std::size_t>(want.width));
    const auto y = static_cast<int>(first / static_cast<std::size_t>(want.width));
    char colours[48];
    std::snprintf(colours, sizeof colours, "%06X instead of %06X", seen->At(x, y), want.At(x, y));
    return ::testing::AssertionFailure()
           << differing << " pixels differ, the first at (" << x << ", " << y << "): " << colours;
}

}  // namespace mkv::testing
