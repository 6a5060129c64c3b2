#pragma once
// The code tree of an article: read from the file's node table into the fixed tables that
// the decoder keeps from one article to the next, then checked once, so that the descents
// never test an index and can neither leave the tables nor run forever.

#include <array>
#include <cstdint>
#include <source_location>

#include "data/article_header.h"
#include "data/bit_reader.h"

namespace mkv::data {

inline constexpr int kTreeEntries = 513;
inline constexpr std::int16_t kInnerValue = 256;
inline constexpr std::int16_t kMissingChild = -2;

struct DecodeTree {
    std::array<std::int16_t, kTreeEntries> value{};
    std::array<std::int16_t, kTreeEntries> oneChild{};
    std::array<std::int16_t, kTreeEntries> zeroChild{};
};

// Nodes 0 to lastNode; entries after it keep what they held. A lastNode above the tables
// fails before anything is read.
void ReadNodeTable(BitReader& bits, DecodeTree& tree, int lastNode);

// The tree as the descents walk it. Every step that an unchecked walk would take into a missing
// child, past the nodes the file defines, or into a part of the tree that holds no leaf, leads
// to the fault node instead, whose value ends the descent with the failure report.
struct CheckedTree {
    static constexpr int kFault = kTreeEntries;
    static constexpr std::int16_t kFaultValue = -1;

    std::array<std::int16_t, kTreeEntries + 1> value{};
    std::array<std::array<std::int16_t, 2>, kTreeEntries + 1> child{};  // [node][bit]
    // From here, 0 bits alone never end the descent: once only the zeros past the end of the
    // file are left, an unchecked walk would hang here.
    std::array<bool, kTreeEntries + 1> zeroLoops{};
    int root = kFault;
};

CheckedTree CheckTree(const DecodeTree& tree, const ArticleHeader& header);

// A malformed tree met by a descent: the failure table has no text of its own for it.
[[noreturn]] void FailMalformedTree(std::source_location where = std::source_location::current());

}  // namespace mkv::data
