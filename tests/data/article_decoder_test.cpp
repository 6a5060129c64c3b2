/*
 * Checks the article decoder against files from the encoder and against trees written by hand.
 * Decode opens a file held in memory, runs one of the two decoding methods and gathers bytes,
 * block sizes, progress counts and any failure in an Outcome. Article builds files that the
 * encoder would not, node by node and bit by bit. Many tests run both methods on the same file,
 * since the table method and the bit-by-bit method have to agree on output and on failures.
 */
#include "data/article_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "kit/text/article_encoder.h"
#include "pc/failure.h"
#include "support/memory_streams.h"

namespace mkv::data {
namespace {

using kit::ArticleFileBytes;
using kit::BitWriter;
using kit::EncodeArticle;
using kit::TreeNode;
using kit::WriteNodeTable;
using mkv::testing::Bytes;
using mkv::testing::MemorySink;
using mkv::testing::MemorySource;
using mkv::testing::RecordedProgress;

const std::vector<std::uint8_t> kWorkedExample = {0x04, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00,
                                                  0x60, 0x14, 0x03, 0x80, 0x90, 0x1A, 0x05, 0x81,
                                                  0x12, 0xC9, 0x6C, 0x2A, 0x1C, 0x80};

enum class Method { Table, BitByBit };

// Filled in after a failure too, so it can hold both a failure code and the output written before
// it.
struct Outcome {
    std::string bytes;
    std::optional<FailureCode> failure;
    std::vector<std::size_t> blockSizes;
    std::vector<std::int32_t> progress;
};

// Takes the file by value because the source keeps it; a caller can decode the same bytes again
// with the other method. Decoder and sinks are new each time, so no run sees another's tree.
Outcome Decode(std::vector<std::uint8_t> file, Method method = Method::Table) {
    MemorySource source(std::move(file));
    MemorySink sink;
    RecordedProgress progress;
    ArticleDecoder decoder;
    Outcome outcome;
    try {
        // Open stands inside the try as well, so a failure counts the same whether the header or
        // the decoding brings it up.
        decoder.Open(source);
        if (method == Method::Table)
            decoder.Decode(sink, &progress);
        if (method == Method::BitByBit)
            decoder.DecodeBitByBit(sink, &progress);
    } catch (const Failure& failure) {
        outcome.failure = failure.Code();
    }
    outcome.bytes = sink.bytes;
    outcome.blockSizes = sink.blockSizes;
    outcome.progress = progress.counts;
    return outcome;
}

// A node of 256 is a branch, with the child for a 1 bit first and the child for a 0 bit second; a
// smaller value is a leaf and the byte it stands for. The last node number comes from the list, so
// it always fits the nodes written.
std::vector<std::uint8_t> Article(std::int32_t decodedLength, std::int16_t rootNode,
                                  const std::vector<TreeNode>& nodes, std::string_view codeBits) {
    BitWriter bits;
    WriteNodeTable(bits, nodes);
    // Code bits follow the node table directly, without starting a new byte.
    for (const char bit : codeBits) bits.Bit(bit == '1');
    const ArticleHeader header{.decodedLength = decodedLength,
                               .lastNode = static_cast<std::int16_t>(nodes.size() - 1),
                               .rootNode = rootNode};
    return ArticleFileBytes(header, bits.Bytes());
}

std::vector<std::uint8_t> RandomText(std::size_t size, int distinct, unsigned seed) {
    std::mt19937 random(seed);
    // Skewed, as text is: low symbols far more often than high ones.
    std::geometric_distribution<int> pick(std::min(0.8, 4.0 / distinct));
    std::vector<std::uint8_t> text(size);
    // The distribution has no upper end, so the remainder folds large picks back below distinct.
    // The fixed seed makes a failing case repeatable.
    for (auto& byte : text) byte = static_cast<std::uint8_t>(pick(random) % distinct);
    return text;
}

TEST(ArticleDecoder, WorkedExampleGivesHiCrLf) {
    MemorySource source(kWorkedExample);
    ArticleDecoder decoder;
    const ArticleHeader header = decoder.Open(source);
    EXPECT_EQ(header.decodedLength, 4);
    EXPECT_EQ(header.lastNode, 6);
    EXPECT_EQ(header.rootNode, 0);
    for (const Method method : {Method::Table, Method::BitByBit}) {
        const Outcome outcome = Decode(kWorkedExample, method);
        EXPECT_FALSE(outcome.failure);
        EXPECT_EQ(outcome.bytes, "HI\r\n");
        // Four bytes are too few for a progress report, which comes at 128.
        EXPECT_TRUE(outcome.progress.empty());
    }
}

TEST(ArticleDecoder, WorkedExampleTreeIsTheTableOfTheExample) {
    // The same tree and code bits written out node by node make the same 22 bytes.
    const std::vector<TreeNode> nodes = {{256, 1, 2}, {256, 3, 4}, {256, 5, 6}, {72},
                                         {73},        {13},        {10}};
    // From the root, 11 leads to node 3, 'H'; 10 to node 4, 'I'; 01 to node 5, the carriage
    // return; and 00 to node 6, the line feed.
    EXPECT_EQ(Article(4, 0, nodes, "11100100"), kWorkedExample);
}

TEST(ArticleDecoder, ProgressAfterEvery128thByteAndNotAfterTheLast) {
    struct Case {
        std::size_t size;
        std::vector<std::int32_t> want;
    };
    // Counts are multiples of 128: 1000 bytes give 7 reports up to 896, and the remaining 104
    // bytes give none.
    const Case cases[] = {
        {127, {}},
        {128, {128}},
        {1000, {128, 256, 384, 512, 640, 768, 896}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const auto text = RandomText(c.size, 20, 7);
        const Outcome outcome = Decode(EncodeArticle(text));
        EXPECT_EQ(outcome.progress, c.want);
        EXPECT_EQ(Bytes(outcome.bytes), text);
    }
}

TEST(ArticleDecoder, OutputGoesOutInBlocksOf5000) {
    struct Case {
        std::size_t size;
        std::vector<std::size_t> want;
    };
    // A full block goes out at 5000 and the rest at the end: 12345 is 5000 + 5000 + 2345. An exact
    // 5000 must not be followed by an empty block.
    const Case cases[] = {
        {4999, {4999}}, {5000, {5000}}, {5001, {5000, 1}}, {12345, {5000, 5000, 2345}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(Decode(EncodeArticle(RandomText(c.size, 50, 3))).blockSizes, c.want);
    }
}

TEST(ArticleDecoder, StreamsLongerThanTheInputBufferDecodeWhole) {
    for (const int distinct : {2, 60, 256}) {
        SCOPED_TRACE(distinct);
        const auto text = RandomText(200000, distinct, static_cast<unsigned>(distinct));
        const auto file = EncodeArticle(text);
        // Guards the point of the test: the file has to stay large. Two symbols cost one bit each,
        // so even that case gives 200000 / 8 = 25000 bytes of code.
        ASSERT_GT(file.size(), 20000u);
        for (const Method method : {Method::Table, Method::BitByBit}) {
            EXPECT_EQ(Bytes(Decode(file, method).bytes), text);
        }
    }
}

TEST(ArticleDecoder, MissingBytesReadAsZero) {
    // No header at all: no descent. A header cut short: the missing bytes are 0.
    EXPECT_EQ(Decode({}).bytes, "");
    EXPECT_EQ(Decode({0x03}).bytes.size(),
              0u);  // the tree of zeros has no leaf, but no descent is made
    // One byte repeated: its code is 0; with the file cut after the node table, all the code
    // bits lie past its end.
    auto file = EncodeArticle(Bytes("zzzzzzzzzz"));
    // The header still asks for 10 bytes, and that length, not the end of the file, decides when
    // decoding stops.
    file.resize(8u + 3u);
    EXPECT_EQ(Decode(file).bytes, "zzzzzzzzzz");
}

TEST(ArticleDecoder, NoDescentForALengthOfZeroOrLess) {
    const std::vector<TreeNode> nodes = {{256, 1, 2}, {'a'}, {'b'}};
    // The last value is the lowest 32-bit number, written as a difference because 2147483648 does
    // not fit an int.
    for (const std::int32_t length : {0, -1, -2147483647 - 1}) {
        SCOPED_TRACE(length);
        const Outcome outcome = Decode(Article(length, 0, nodes, "1010"));
        EXPECT_FALSE(outcome.failure);
        EXPECT_EQ(outcome.bytes, "");
        // Not even an empty block may reach the sink.
        EXPECT_TRUE(outcome.blockSizes.empty());
    }
}

// Files an unchecked decoder would misread: each ends with the failure report, both ways.
TEST(ArticleDecoder, MalformedTreesFail) {
    struct Case {
        std::string_view name;
        std::vector<std::uint8_t> file;
    };
    const std::vector<TreeNode> ab = {{256, 1, 2}, {'a'}, {'b'}};
    // Article derives lastNode from its nodes, so a wrong one needs a header made by hand, here
    // with nothing after it.
    auto lastNode = [](std::int16_t last) {
        return ArticleFileBytes({.decodedLength = 1, .lastNode = last, .rootNode = 0}, {});
    };
    // The loops matter most, because bits past the end read as 0 and never run out. With {256, 1,
    // 0} and 'a', the bits 11 give two letters; the third descent then gets 0 bits for ever and
    // stays at the root, so it has to be recognised and stopped. The child cases are reached by a
    // 0 bit: "10" first decodes an 'a' and only then takes the bad child.
    const Case cases[] = {
        {"lastNode above the tables", lastNode(513)},
        {"lastNode far above the tables", lastNode(32767)},
        {"root past the table", Article(1, 3, ab, "1")},
        {"root negative", Article(1, -1, ab, "1")},
        {"root a leaf", Article(1, 1, ab, "1")},
        {"child past the table", Article(2, 0, {{256, 1, 5}, {'a'}}, "10")},
        {"child past the table, deeper", Article(1, 0, {{256, 1, 2}, {'a'}, {256, 1, 7}}, "00")},
        {"missing child reached", Article(2, 0, {{256, 1, -2}, {'a'}}, "10")},
        {"empty table", lastNode(-1)},
        {"loop without a leaf", Article(1, 0, {{256, 1, 1}, {256, 0, 0}}, "1111")},
        {"loop on 0 bits past the end", Article(3, 0, {{256, 1, 0}, {'a'}}, "11")},
        {"loop on 0 bits with data left", Article(1, 0, {{256, 1, 2}, {'a'}, {256, 1, 0}}, "")},
    };
    for (const auto& c : cases) {
        for (const Method method : {Method::Table, Method::BitByBit}) {
            SCOPED_TRACE(std::string(c.name) + (method == Method::Table ? " (table)" : " (bits)"));
            // Both methods must end with the same code, so a caller cannot tell which one ran.
            EXPECT_EQ(Decode(c.file, method).failure, FailureCode::UnprintableError);
        }
    }
}

// What an unchecked decoder reads fine stays fine: a missing child nobody takes, and a loop on 1
// bits that the data leaves on a 0 bit.
TEST(ArticleDecoder, OddButSoundTreesDecode) {
    struct Case {
        std::string_view name;
        std::vector<std::uint8_t> file;
        std::string want;
    };
    // In the loop on 1 bits, forty 1s stay at the root until the 0 gives the first 'y'; the second
    // comes from the 0 bits that follow the data. In the long code, each 0 goes one branch deeper
    // and each 1 gives 's', so 't' takes 14 zeros and the final 1 is the 's'.
    const Case cases[] = {
        {"missing child never taken", Article(4, 0, {{256, 1, -2}, {'x'}}, "1111"), "xxxx"},
        {"loop on 1 bits", Article(2, 0, {{256, 0, 1}, {'y'}}, std::string(40, '1') + "0"), "yy"},
        {"root last", Article(2, 2, {{'p'}, {'q'}, {256, 0, 1}}, "10"), "pq"},
        {"both children alike", Article(3, 0, {{256, 1, 1}, {'w'}}, "101"), "www"},
        {"code longer than 12 bits",
         Article(2, 0,
                 {{256, 1, 2},
                  {'s'},
                  {256, 1, 3},
                  {256, 1, 4},
                  {256, 1, 5},
                  {256, 1, 6},
                  {256, 1, 7},
                  {256, 1, 8},
                  {256, 1, 9},
                  {256, 1, 10},
                  {256, 1, 11},
                  {256, 1, 12},
                  {256, 1, 13},
                  {256, 1, 14},
                  {256, 1, 15},
                  {'t'}},
                 "000000000000001"),
         "ts"},
    };
    for (const auto& c : cases) {
        for (const Method method : {Method::Table, Method::BitByBit}) {
            SCOPED_TRACE(std::string(c.name) + (method == Method::Table ? " (table)" : " (bits)"));
            const Outcome outcome = Decode(c.file, method);
            EXPECT_FALSE(outcome.failure);
            EXPECT_EQ(outcome.bytes, c.want);
        }
    }
}

TEST(ArticleDecoder, TreeOfAnEarlierArticleDoesNotLeakIntoALaterOne) {
    MemorySource first(EncodeArticle(RandomText(500, 200, 1)));
    // Only nodes 0 and 1 exist here, and the 0 bit leads to child 300. If nodes of the first
    // article were still in the tables, that number might find one of them and decode without a
    // failure.
    MemorySource second(Article(1, 0, {{256, 1, 300}, {'a'}}, "0"));
    ArticleDecoder decoder;
    MemorySink sink;
    decoder.Open(first);
    decoder.Decode(sink, nullptr);
    // The same decoder opens the second file, which is what the test is about; Open stands outside
    // EXPECT_THROW, so the failure has to come from the descent.
    decoder.Open(second);
    EXPECT_THROW(decoder.Decode(sink, nullptr), Failure);
}

}  // namespace
}  // namespace mkv::data
