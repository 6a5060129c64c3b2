/*
 * Decodes an article in two calls: Open takes the header and sets the bit reader on what follows,
 * then Decode builds the tree and writes the bytes. The node table and the coded data come from
 * the same bit reader, so their order is fixed. Both descents share one loop and differ only in
 * how they walk the tree.
 */
#include "data/article_decoder.h"

#include <algorithm>
#include <array>

#include "data/bitwise_descent.h"
#include "data/table_descent.h"

namespace mkv::data {

const ArticleHeader& ArticleDecoder::Open(ByteSource& article) {
    header_ = ReadArticleHeader(article);
    bits_.Start(article);
    return header_;
}

void ArticleDecoder::Decode(ByteSink& out, DecodeProgress* progress) {
    DecodeWith<TableDescent>(out, progress);
}

void ArticleDecoder::DecodeBitByBit(ByteSink& out, DecodeProgress* progress) {
    DecodeWith<BitwiseDescent>(out, progress);
}

template <typename Descent>
void ArticleDecoder::DecodeWith(ByteSink& out, DecodeProgress* progress) {
    ReadNodeTable(bits_, tree_, header_.lastNode);
    const CheckedTree checked = CheckTree(tree_, header_);
    Descent descent(bits_, checked);
    std::array<std::uint8_t, kOutputBlockSize> outputBuffer;
    int outputCount = 0;
    const std::int32_t decodedLength = header_.decodedLength;
    // A block at a time: the descents run fastest in long runs. The bar follows each block, as
    // it would have followed each of its 128 bytes, up to a fault too.
    for (std::int32_t k = 0; k < decodedLength;) {
        // A length of 12000 gives runs of 5000, 5000 and 2000; a length of zero or less gives
        // none.
        const int run = static_cast<int>(
            std::min<std::int32_t>(kOutputBlockSize - outputCount, decodedLength - k));
        const auto done = static_cast<std::int32_t>(descent.Run(
            std::span(outputBuffer.data() + outputCount, static_cast<std::size_t>(run))));
        // Starts at the first multiple of 128 above k: after 5000 bytes that is 5120.
        for (std::int32_t step = (k / kProgressStep + 1) * kProgressStep;
             progress != nullptr && step <= k + done; step += kProgressStep) {
            progress->Update(step, decodedLength);
        }
        // Checked before the write, so a faulty block is not handed on.
        if (done < run)
            FailMalformedTree();
        k += run;
        outputCount += run;
        if (outputCount == kOutputBlockSize) {
            out.Write(outputBuffer);
            outputCount = 0;
        }
    }
    if (outputCount > 0)
        out.Write(std::span(outputBuffer.data(), static_cast<std::size_t>(outputCount)));
}

}  // namespace mkv::data
