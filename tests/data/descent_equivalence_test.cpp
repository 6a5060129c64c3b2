// The table descent against the bit-by-bit one, on files of every shape: the same bytes, or
// the same failure.

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "data/article_decoder.h"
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
using mkv::testing::MemorySink;
using mkv::testing::MemorySource;

// What one decoding way produced. The default comparison covers both members, so a single
// ASSERT_EQ checks text and failure together.
struct Outcome {
    std::string bytes;
    std::optional<FailureCode> failure;
    bool operator==(const Outcome&) const = default;
};

// Source, sink and decoder are new in each call, so the second way starts from the same state as
// the first. Open comes before either decode call, and a failure in it counts as an outcome too.
Outcome DecodeOneWay(const std::vector<std::uint8_t>& file, bool table) {
    MemorySource source(file);
    MemorySink sink;
    ArticleDecoder decoder;
    Outcome outcome;
    try {
        decoder.Open(source);
        table ? decoder.Decode(sink, nullptr) : decoder.DecodeBitByBit(sink, nullptr);
    } catch (const Failure& failure) {
        outcome.failure = failure.Code();
    }
    // Bytes before a failure never reach the reader; only the failure counts then.
    if (outcome.failure)
        outcome.bytes.clear();
    else
        outcome.bytes = sink.bytes;
    return outcome;
}

// A node table of any shape: leaves, inner nodes, children missing, looping or past the table.
std::vector<std::uint8_t> RandomArticle(std::mt19937& random) {
    auto below = [&](int limit) {
        return std::uniform_int_distribution<int>(0, limit - 1)(random);
    };
    // About half the tables have 1 to 8 nodes, the others 1 to 40.
    const int nodes = 1 + below(below(2) ? 8 : 40);
    std::vector<TreeNode> table(static_cast<std::size_t>(nodes));
    // One roll in 20 gives a negative child and one gives an index 0 to 3 past the last node. The
    // rest pick any node, the parent itself included, which is how loops arise.
    auto child = [&]() -> std::int16_t {
        const int roll = below(20);
        if (roll == 0)
            return -2;
        if (roll == 1)
            return static_cast<std::int16_t>(nodes + below(4));
        return static_cast<std::int16_t>(below(nodes));
    };
    for (auto& node : table) {
        // A third of the nodes are leaves with a byte value. The value 256, which no byte can
        // have, marks an inner node with two children.
        if (below(3) == 0)
            node = {static_cast<std::int16_t>(below(256))};
        else
            node = {256, child(), child()};
    }
    BitWriter bits;
    WriteNodeTable(bits, table);
    // About half the streams have at most 3 bytes and so tend to run out early.
    const int codeBytes = below(below(2) ? 4 : 3000);
    const int ones = below(5);  // some streams run long on 1 bits or on 0 bits
    // A bit is 1 with a chance of ones in 4: with ones at 0 the stream is all 0 bits, with 4 all 1
    // bits.
    for (int i = 0; i < codeBytes * 8; ++i) bits.Bit(below(4) < ones ? 1 : 0);
    // Two rolls in 30 give a root outside the table, one past its end and one negative.
    const int rootRoll = below(30);
    const auto root = static_cast<std::int16_t>(rootRoll == 0   ? nodes
                                                : rootRoll == 1 ? -1
                                                                : below(nodes));
    // The announced length is drawn without regard to the code bits, so it may ask for more text
    // than they hold.
    return ArticleFileBytes({.decodedLength = below(6000),
                             .lastNode = static_cast<std::int16_t>(nodes - 1),
                             .rootNode = root},
                            bits.Bytes());
}

TEST(DescentEquivalence, RandomTreesAndStreams) {
    // The fixed seed repeats the same files on each run with the same library, so a round number
    // in a failure can be found again.
    std::mt19937 random(20261224);
    int decoded = 0;
    for (int round = 0; round < 1500; ++round) {
        const auto file = RandomArticle(random);
        const Outcome table = DecodeOneWay(file, true);
        const Outcome bits = DecodeOneWay(file, false);
        ASSERT_EQ(table, bits) << "round " << round;
        decoded += table.failure ? 0 : 1;
    }
    // Both kinds of outcome are met often enough to mean something.
    EXPECT_GT(decoded, 150);
    EXPECT_LT(decoded, 1350);
}

TEST(DescentEquivalence, HuffmanCodedTexts) {
    std::mt19937 random(5);
    for (int round = 0; round < 100; ++round) {
        std::vector<std::uint8_t> text(
            std::uniform_int_distribution<std::size_t>(1, 30000)(random));
        const int distinct = std::uniform_int_distribution<int>(1, 256)(random);
        std::geometric_distribution<int> pick(2.0 / distinct);
        // The remainder keeps the byte below distinct, and small values come up more often, so
        // codes of different lengths are used.
        for (auto& byte : text) byte = static_cast<std::uint8_t>(pick(random) % distinct);
        const auto file = EncodeArticle(text);
        const Outcome table = DecodeOneWay(file, true);
        ASSERT_EQ(table, DecodeOneWay(file, false)) << "round " << round;
        // Two ways that agree could still share an error, so the result is also held against the
        // source text.
        ASSERT_EQ(table.bytes, std::string(text.begin(), text.end()));
    }
}

}  // namespace
}  // namespace mkv::data
