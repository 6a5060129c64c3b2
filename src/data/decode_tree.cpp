/*
 * Reads a node table bit by bit into fixed arrays and turns it into a tree that can be walked
 * without index tests. ReadNodeTable takes the nodes as they come. CheckTree, which needs those
 * arrays filled first, finds the nodes that reach a leaf, sends children that do not to the fault
 * node, and marks where zeros alone never end.
 */
#include "data/decode_tree.h"

#include "pc/failure.h"

namespace mkv::data {

namespace {

constexpr int kSymbolBits = 8;
// Nine bits reach 511, so an index read here stays inside the tables but may still lie past
// lastNode.
constexpr int kIndexBits = 9;

std::int16_t ReadChild(BitReader& bits) {
    if (bits.ReadBit() == 0)
        return kMissingChild;
    return static_cast<std::int16_t>(bits.ReadField(kIndexBits));
}

// Which nodes some path of bits leads from to a leaf.
std::array<bool, kTreeEntries> Live(const DecodeTree& tree, int lastNode) {
    std::array<bool, kTreeEntries> live{};
    auto leadsOn = [&](std::int16_t child) {
        return child >= 0 && child <= lastNode && live[static_cast<std::size_t>(child)];
    };
    // Repeats until a pass changes nothing, since a child may stand after its parent: if node 0
    // leads to 1 and 1 to leaf 2, the passes mark 2, then 1, then 0.
    for (bool changed = true; changed;) {
        changed = false;
        for (int node = 0; node <= lastNode; ++node) {
            const auto i = static_cast<std::size_t>(node);
            if (live[i])
                continue;
            live[i] = tree.value[i] < kInnerValue || leadsOn(tree.oneChild[i]) ||
                      leadsOn(tree.zeroChild[i]);
            changed = changed || live[i];
        }
    }
    return live;
}

bool FollowsZerosForever(const CheckedTree& checked, int node, int lastNode) {
    // There are only lastNode + 1 nodes, so a path of zeros still without a leaf after more steps
    // than that has come round to a node again. The fault node's value counts as an end too.
    for (int step = 0; step <= lastNode + 1; ++step) {
        node = checked.child[static_cast<std::size_t>(node)][0];
        if (checked.value[static_cast<std::size_t>(node)] < kInnerValue)
            return false;
    }
    return true;
}

}  // namespace

void ReadNodeTable(BitReader& bits, DecodeTree& tree, int lastNode) {
    if (lastNode >= kTreeEntries)
        FailMalformedTree();
    for (std::size_t i = 0; static_cast<int>(i) <= lastNode; ++i) {
        if (bits.ReadBit() == 1) {
            tree.value[i] = static_cast<std::int16_t>(bits.ReadField(kSymbolBits));
            tree.oneChild[i] = kMissingChild;
            tree.zeroChild[i] = kMissingChild;
        } else {
            tree.value[i] = kInnerValue;
            tree.oneChild[i] = ReadChild(bits);
            tree.zeroChild[i] = ReadChild(bits);
        }
    }
}

CheckedTree CheckTree(const DecodeTree& tree, const ArticleHeader& header) {
    const int lastNode = header.lastNode;
    const auto live = Live(tree, lastNode);
    auto target = [&](std::int16_t child) -> std::int16_t {
        const bool usable =
            child >= 0 && child <= lastNode && live[static_cast<std::size_t>(child)];
        return usable ? child : static_cast<std::int16_t>(CheckedTree::kFault);
    };
    CheckedTree checked;
    checked.value.fill(CheckedTree::kFaultValue);
    for (auto& children : checked.child) children = {CheckedTree::kFault, CheckedTree::kFault};
    for (std::size_t i = 0; static_cast<int>(i) <= lastNode; ++i) {
        checked.value[i] = tree.value[i];
        checked.child[i] = {target(tree.zeroChild[i]), target(tree.oneChild[i])};
    }
    for (int node = 0; node <= lastNode; ++node) {
        checked.zeroLoops[static_cast<std::size_t>(node)] =
            FollowsZerosForever(checked, node, lastNode);
    }
    // A root that reaches no leaf needs no test of its own, as both its children already lead to
    // the fault node.
    const bool rootDefined = header.rootNode >= 0 && header.rootNode <= lastNode;
    checked.root = rootDefined ? header.rootNode : CheckedTree::kFault;
    return checked;
}

void FailMalformedTree(std::source_location where) {
    Fail(FailureCode::UnprintableError, where);
}

}  // namespace mkv::data
