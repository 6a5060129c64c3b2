// The picture's scale and place in a window, and pointer positions as driver units.

#include "host/common/picture_place.h"

#include <gtest/gtest.h>

namespace mkv::host {
namespace {

TEST(PicturePlace, LargestWholeScaleThatFits) {
    const struct {
        int width, height;
        bool aspect;
        int want;
    } cases[] = {
        {1280, 1024, true, 1},  {1280, 1024, false, 1}, {1920, 1080, true, 2},
        {1920, 1053, true, 1},  {1920, 1053, false, 2}, {3840, 2160, true, 4},
        {3840, 2160, false, 5}, {640, 480, true, 1},  // too small: scale 1 all the same
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LargestScale(c.width, c.height, c.aspect), c.want)
            << c.width << " x " << c.height << (c.aspect ? " 4:3" : "");
    }
}

TEST(PicturePlace, CentredInTheWindow) {
    EXPECT_EQ(PlacePicture(720, 540, true), (PicturePlace{0, 0, 1, true, 720, 540}));
    EXPECT_EQ(PlacePicture(720, 540, false), (PicturePlace{0, 70, 1, false, 720, 400}));
    EXPECT_EQ(PlacePicture(1920, 1080, true), (PicturePlace{240, 0, 2, true, 1440, 1080}));
}

TEST(PicturePlace, PointerAsDriverUnits) {
    const PicturePlace stretched = PlacePicture(720, 540, true);
    const PicturePlace doubled = PlacePicture(1600, 800, false);  // 1440 x 800 at x 80
    const struct {
        const PicturePlace& place;
        int x, y;
        DriverPoint want;
    } cases[] = {
        {stretched, 0, 0, {0, 0}},       {stretched, 719, 539, {639, 399}},
        {stretched, 8, 0, {7, 0}},        // the ninth pixel of column 1
        {stretched, 9, 0, {8, 0}},        // the first of column 2
        {stretched, 0, 10, {0, 7}},       // 10 of 540 lines is line 7 of 400: still row 1
        {stretched, 0, 11, {0, 8}},       // row 2
        {stretched, -50, 900, {0, 399}},  // outside: the nearest edge
        {doubled, 80, 0, {0, 0}},        {doubled, 80 + 18, 16, {8, 8}},  // cell 2 of row 2
        {doubled, 10, 400, {0, 200}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DriverPosition(c.place, c.x, c.y), c.want) << c.x << "," << c.y;
    }
    EXPECT_TRUE(OverPicture(doubled, 80, 0));
    EXPECT_FALSE(OverPicture(doubled, 79, 0));
    EXPECT_FALSE(OverPicture(doubled, 80 + 1440, 0));
}

}  // namespace
}  // namespace mkv::host
