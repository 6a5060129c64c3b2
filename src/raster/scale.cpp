#include "raster/scale.h"

#include <algorithm>

namespace mkv::raster {

namespace {

// Output line y covers [y * from, (y + 1) * from) and source line i covers [i * to, (i + 1) * to)
// of the same span: to lines out of from. Each output line meets at most two source lines.
struct LineMix {
    int first = 0;
    int firstWeight = 0;  // out of `from`; the line after `first` takes the rest
};

LineMix MixFor(int y, int from, int to) {
    const long long start = static_cast<long long>(y) * from;
    const int first = static_cast<int>(start / to);
    const long long firstEnd = static_cast<long long>(first + 1) * to;
    return {first, static_cast<int>(std::min<long long>(firstEnd - start, from))};
}

Rgb Mix(Rgb a, Rgb b, int weightA, int total) {
    Rgb out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int channelA = static_cast<int>((a >> shift) & 0xFF);
        const int channelB = static_cast<int>((b >> shift) & 0xFF);
        const int mixed = (channelA * weightA + channelB * (total - weightA) + total / 2) / total;
        out |= static_cast<Rgb>(mixed) << shift;
    }
    return out;
}

}  // namespace

PictureSize ScaledSize(int scale, bool aspect) {
    return {kScreenWidth * scale, (aspect ? kAspectHeight : kScreenHeight) * scale};
}

Image Scale(const Image& screen, int scale, bool aspect) {
    const int width = screen.width * scale;
    const int height =
        (aspect ? screen.height * kAspectHeight / kScreenHeight : screen.height) * scale;
    Image out{width, height, std::vector<Rgb>(static_cast<std::size_t>(width) * height)};
    for (int y = 0; y < height; ++y) {
        Rgb* target = &out.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width)];
        const LineMix mix = MixFor(y, screen.height, height);
        const bool whole = mix.firstWeight == screen.height || mix.first + 1 >= screen.height;
        for (int x = 0; x < width; ++x) {
            const Rgb first = screen.At(x / scale, mix.first);
            target[x] = whole ? first
                              : Mix(first, screen.At(x / scale, mix.first + 1), mix.firstWeight,
                                    screen.height);
        }
    }
    return out;
}

}  // namespace mkv::raster
