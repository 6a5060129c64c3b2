// Integer scales repeat pixels; the 4:3 stretch mixes the lines it falls between.

#include "raster/scale.h"

#include <gtest/gtest.h>

namespace mkv::raster {
namespace {

Image Screen(Rgb (*colour)(int x, int y)) {
    Image image{kScreenWidth, kScreenHeight, {}};
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) image.pixels.push_back(colour(x, y));
    }
    return image;
}

TEST(ScaleTest, Sizes) {
    EXPECT_EQ(ScaledSize(1, false), (PictureSize{720, 400}));
    EXPECT_EQ(ScaledSize(1, true), (PictureSize{720, 540}));
    EXPECT_EQ(ScaledSize(2, true), (PictureSize{1440, 1080}));
    EXPECT_EQ(ScaledSize(3, false), (PictureSize{2160, 1200}));
    for (const int scale : {1, 2, 3}) {
        for (const bool aspect : {false, true}) {
            const Image out = Scale(Screen([](int, int) { return Rgb{0}; }), scale, aspect);
            EXPECT_EQ((PictureSize{out.width, out.height}), ScaledSize(scale, aspect));
            EXPECT_EQ(out.pixels.size(), static_cast<std::size_t>(out.width) * out.height);
        }
    }
}

TEST(ScaleTest, IntegerScaleRepeatsEachPixel) {
    const Image screen = Screen([](int x, int y) { return static_cast<Rgb>(y * 1000 + x); });
    const Image out = Scale(screen, 3, false);
    for (const auto& [x, y] : {std::pair{0, 0}, {2, 2}, {3, 2}, {2159, 1199}, {1000, 601}}) {
        EXPECT_EQ(out.At(x, y), screen.At(x / 3, y / 3)) << x << "," << y;
    }
}

TEST(ScaleTest, AspectMixesLinesByCoverage) {
    // White on even lines, black on odd ones.
    const Image screen = Screen([](int, int y) { return y % 2 ? Rgb{0} : Rgb{0xFFFFFF}; });
    const Image out = Scale(screen, 1, true);
    // 540 lines over 400: line 0 lies within source line 0; line 1 takes 140/400 of line 0
    // and the rest of line 1; line 539 ends exactly with source line 399.
    EXPECT_EQ(out.At(0, 0), 0xFFFFFFu);
    EXPECT_EQ(out.At(5, 1), 0x595959u);  // 255 * 140 / 400 = 89.25
    EXPECT_EQ(out.At(719, 539), 0x000000u);
    // Columns are never mixed.
    EXPECT_EQ(out.At(0, 1), out.At(719, 1));
}

TEST(ScaleTest, AspectKeepsAPlainColourExact) {
    const Image screen = Screen([](int, int) { return Rgb{0xAA5500}; });
    for (const int scale : {1, 2}) {
        const Image out = Scale(screen, scale, true);
        for (const Rgb pixel : out.pixels) ASSERT_EQ(pixel, 0xAA5500u);
    }
}

}  // namespace
}  // namespace mkv::raster
