/*
 * Checks that articles packed by EncodeArticle are unpacked whole by the reader's own
 * ArticleDecoder, and that the packing is as tight as a prefix code allows. RoundTrip joins the
 * two through memory streams; the other tests look at the packed bytes or their number.
 */
#include "kit/text/article_encoder.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "data/article_decoder.h"
#include "support/memory_streams.h"

namespace mkv::kit {
namespace {

using mkv::testing::MemorySink;
using mkv::testing::MemorySource;

std::vector<std::uint8_t> RoundTrip(const std::vector<std::uint8_t>& text) {
    MemorySource source(EncodeArticle(text));
    MemorySink sink;
    data::ArticleDecoder decoder;
    decoder.Open(source);
    decoder.Decode(sink, nullptr);
    return {sink.bytes.begin(), sink.bytes.end()};
}

TEST(ArticleEncoder, TextsComeBackWhole) {
    // The fixed seed gives the same texts on every run with a given library.
    std::mt19937 random(3);
    std::vector<std::vector<std::uint8_t>> texts = {
        {'a'}, std::vector<std::uint8_t>(5000, 0), {0, 255}};
    std::vector<std::uint8_t> everyByte;
    for (int round = 0; round < 3; ++round) {
        for (int byte = 0; byte < 256; ++byte) everyByte.push_back(static_cast<std::uint8_t>(byte));
    }
    texts.push_back(everyByte);
    for (int round = 0; round < 20; ++round) {
        std::vector<std::uint8_t> text(
            std::uniform_int_distribution<std::size_t>(1, 40000)(random));
        // Runs from 1 to 248 over the 20 rounds, 13 more each time.
        const int distinct = 1 + round * 13 % 256;
        // The low values come up far more often, which calls for codes of uneven length. The cap
        // of 0.9 is needed because 3.0 / 1 is no valid probability.
        std::geometric_distribution<int> pick(std::min(0.9, 3.0 / distinct));
        // Since 7 is odd, multiplying by it modulo 256 spreads the values without making two of
        // them equal.
        for (auto& byte : text) byte = static_cast<std::uint8_t>(pick(random) % distinct * 7);
        texts.push_back(text);
    }
    for (const auto& text : texts) {
        SCOPED_TRACE(text.size());
        EXPECT_EQ(RoundTrip(text), text);
    }
}

TEST(ArticleEncoder, OneDistinctByteHasAnInnerRootAndOneBitPerByte) {
    // With the leaf below the root, each of the 10 bytes still takes one code bit; a leaf as the
    // root would leave codes of no length.
    const auto file = EncodeArticle(std::vector<std::uint8_t>(10, 'q'));
    // Root inner with only a 0 child, then the leaf; the code bits, all 0, are all there.
    EXPECT_EQ(file, (std::vector<std::uint8_t>{10, 0, 0, 0, 1, 0, 0, 0, 0x30, 0x0C, 0x70, 0}));
}

TEST(ArticleEncoder, CodeLengthsAreOptimal) {
    // Four bytes equally often: two bits each. The table of 3 inner nodes (21 bits each) and 4
    // leaves (9 bits each) comes first.
    std::vector<std::uint8_t> text;
    text.reserve(400);
    for (int i = 0; i < 400; ++i) text.push_back(static_cast<std::uint8_t>("abcd"[i % 4]));
    // 63 + 36 + 800 is 899 bits, rounded up to 113 bytes after the 8 of the header.
    EXPECT_EQ(EncodeArticle(text).size(), 8u + (3 * 21 + 4 * 9 + 800 + 7) / 8);
    // Weights 1, 1, 2, 4: lengths 3, 3, 2, 1, so 14 code bits.
    text = {'a', 'b', 'c', 'c', 'd', 'd', 'd', 'd'};
    // 99 bits of table and 14 of code make 113, so 15 bytes after the header.
    const std::size_t bits = 3 * 21 + 4 * 9 + 3 + 3 + 2 + 2 + 4;
    EXPECT_EQ(EncodeArticle(text).size(), 8u + (bits + 7) / 8);
}

}  // namespace
}  // namespace mkv::kit
