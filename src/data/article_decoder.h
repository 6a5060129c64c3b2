#pragma once
// An article file decoded into its bytes: the header, the node table, then one descent per
// byte, handed on in blocks of 5000 bytes. The code tree's tables are kept from one article to
// the next, as the reader keeps them.

#include <cstdint>

#include "data/article_header.h"
#include "data/bit_reader.h"
#include "data/byte_stream.h"
#include "data/decode_tree.h"

namespace mkv::data {

inline constexpr int kOutputBlockSize = 5000;
inline constexpr int kProgressStep = 128;

class DecodeProgress {
  public:
    virtual ~DecodeProgress() = default;
    // After every 128th byte: decodedCount bytes of decodedLength are done.
    virtual void Update(std::int32_t decodedCount, std::int32_t decodedLength) = 0;
};

class ArticleDecoder {
  public:
    // Reads the header; the caller may refuse the article on it before the work begins.
    const ArticleHeader& Open(ByteSource& article);
    // The rest of the file opened last: the node table, then decodedLength bytes into `out`.
    // A malformed tree ends with the failure report. Progress may be null.
    void Decode(ByteSink& out, DecodeProgress* progress);
    // The same through the bit-by-bit descent, which the benchmark and the tests compare.
    void DecodeBitByBit(ByteSink& out, DecodeProgress* progress);

  private:
    template <typename Descent>
    void DecodeWith(ByteSink& out, DecodeProgress* progress);

    ArticleHeader header_;
    BitReader bits_;
    DecodeTree tree_;
};

}  // namespace mkv::data
