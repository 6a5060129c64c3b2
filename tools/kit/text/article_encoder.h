#pragma once
// Writing article files: the bit stream, the node table, and a text under its optimal code.
// The kit packs articles with it; the tests build the files they need, malformed ones too.

#include <cstdint>
#include <span>
#include <vector>

#include "data/article_header.h"

namespace mkv::kit {

class BitWriter {
  public:
    void Bit(int bit);
    // `width` bits, the one of weight 1 first.
    void Field(std::uint32_t value, int width);
    // Up to 63 bits, the top one of `length` first: a code as the descents read it.
    void Code(std::uint64_t code, int length);
    // The bytes, the last one filled up with 0 bits.
    std::vector<std::uint8_t> Bytes() const;

  private:
    std::vector<std::uint8_t> bytes_;
    std::uint64_t pending_ = 0;
    int pendingBits_ = 0;
};

// One entry of a node table: a leaf's `value` is its byte, an inner node's 256; a child of -2
// is left out of the table.
struct TreeNode {
    std::int16_t value = 256;
    std::int16_t oneChild = -2;
    std::int16_t zeroChild = -2;
};

void WriteNodeTable(BitWriter& bits, std::span<const TreeNode> nodes);

// The header followed by the stream.
std::vector<std::uint8_t> ArticleFileBytes(const data::ArticleHeader& header,
                                           std::span<const std::uint8_t> stream);

// An article file holding `text` under a Huffman code. A text of one distinct byte still gets
// an inner root, since every descent reads at least one bit. Every code bit is in the file,
// the zero ones at the end too, so the decoder never needs the zeros it reads past the end
// of a file, which is how a checker tells a cut-off article. The text is shorter than 2^31
// bytes.
std::vector<std::uint8_t> EncodeArticle(std::span<const std::uint8_t> text);

}  // namespace mkv::kit
