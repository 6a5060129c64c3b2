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
    int progressCount = 0;
    const std::int32_t decodedLength = header_.decodedLength;
    for (std::int32_t k = 0; k < decodedLength;) {
        const int run = static_cast<int>(std::min<std::int32_t>(
            {kProgressStep - progressCount, kOutputBlockSize - outputCount, decodedLength - k}));
        descent.Run(std::span(outputBuffer.data() + outputCount, static_cast<std::size_t>(run)));
        k += run;
        outputCount += run;
        progressCount += run;
        if (outputCount == kOutputBlockSize) {
            out.Write(outputBuffer);
            outputCount = 0;
        }
        if (progressCount == kProgressStep) {
            progressCount = 0;
            if (progress != nullptr)
                progress->Update(k, decodedLength);
        }
    }
    if (outputCount > 0)
        out.Write(std::span(outputBuffer.data(), static_cast<std::size_t>(outputCount)));
}

}  // namespace mkv::data
