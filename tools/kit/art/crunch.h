#pragma once
// Crunching: a picture into the run-length stream the reader's renderer draws. Each row is
// its cells and a line end (18h); equal cells go as one run where that is shorter (19h for
// blanks, 1Ah for any other character and for every character below 20h, which has no other
// way in); colour codes come only where the attribute changes, one per part that changes
// (foreground, background, blink), except that the first cell gets a foreground and a
// background. A row whose last cells are not drawn ends early.

#include <cstdint>
#include <string>
#include <vector>

#include "kit/art/picture.h"

namespace mkv::kit {

std::vector<std::uint8_t> CrunchStream(const Picture& picture);
// The linked object: width, depth and length words, little-endian, then the stream.
std::vector<std::uint8_t> ImageObject(const Picture& picture);
// A C++ source that defines every picture as a `CrunchedImage` of the program's screen layer.
std::string PicturesCpp(const std::vector<Picture>& pictures, const std::vector<std::string>& from);

}  // namespace mkv::kit
