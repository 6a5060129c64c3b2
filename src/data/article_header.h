#pragma once
// The eight bytes at the start of an article file, little-endian two's complement.

#include <cstdint>

#include "data/byte_stream.h"

namespace mkv::data {

inline constexpr int kArticleHeaderSize = 8;

struct ArticleHeader {
    std::int32_t decodedLength = 0;
    std::int16_t lastNode = 0;
    std::int16_t rootNode = 0;
};

// A file shorter than the header gives zeros for the bytes it lacks.
ArticleHeader ReadArticleHeader(ByteSource& article);

}  // namespace mkv::data
