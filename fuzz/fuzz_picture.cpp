// Any bytes as a crunched stream, at any destination, in any video mode. The stream lies in
// a buffer of exactly its length, its length word before it, so a read past it is caught; the
// other text buffer, and the drawn one before the destination, must stay as they were.
//
// Input: an image object's form, so that the kit's pictures are seeds as they are: three
// little-endian words, then the stream. Here the first word is the destination and the second
// picks the mode (the renderer ignores a crunched picture's width and depth); the third, the
// length, is replaced by the stream's true length.

#include <algorithm>
#include <cstdlib>
#include <span>
#include <vector>

#include "host/scripted/scripted_host.h"
#include "pc/machine.h"
#include "screen/crunched_image.h"
#include "screen/picture_renderer.h"

namespace {

constexpr std::uint8_t kUntouched = 0xA5;

std::uint8_t ModeFor(std::uint8_t selector) {
    switch (selector % 4) {
        case 0:
            return mkv::pc::kModeColour80;
        case 1:
            return mkv::pc::kModeMono80;
        case 2:
            return 2;  // grey: the colour buffer
        default:
            return selector;  // most of these are no text mode at all
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kHeader = mkv::screen::kImageHeaderBytes;
    if (size < kHeader || size - kHeader > 0xFFFF)
        return -1;
    const auto destination = static_cast<std::uint16_t>(data[0] | data[1] << 8);
    const std::size_t streamBytes = size - kHeader;
    std::vector<std::uint8_t> object(data, data + size);
    object[4] = static_cast<std::uint8_t>(streamBytes);
    object[5] = static_cast<std::uint8_t>(streamBytes >> 8);

    mkv::host::ScriptedHost host;
    mkv::pc::Machine machine(host);
    auto& video = machine.Video();
    video.SetMode(ModeFor(data[2]), 50);
    auto colour = video.Memory(mkv::pc::kColourSegment);
    auto mono = video.Memory(mkv::pc::kMonoSegment);
    std::ranges::fill(colour, kUntouched);
    std::ranges::fill(mono, kUntouched);

    const mkv::screen::CrunchedImage image(object);
    mkv::screen::DrawCrunchedImage(machine, image.ImageAddress(), destination);

    // Drawing only moves forward from the destination, in the mode's own buffer.
    const auto untouched = [](std::span<const std::uint8_t> bytes) {
        return std::ranges::all_of(bytes, [](std::uint8_t byte) { return byte == kUntouched; });
    };
    const std::uint8_t mode = video.Mode();
    const bool drewMono = mode == mkv::pc::kModeMono80;
    const bool drewColour = mode == 2 || mode == mkv::pc::kModeColour80;
    const std::size_t before = std::min<std::size_t>(destination, colour.size());
    if (!untouched(drewColour ? colour.first(before) : colour) ||
        !untouched(drewMono ? mono.first(before) : mono))
        std::abort();
    return 0;
}
