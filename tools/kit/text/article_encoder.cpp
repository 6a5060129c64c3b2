/*
 * Packs a text into an article file: a header of eight bytes, then one bit stream holding the node
 * table and the coded text with no padding between them. EncodeArticle counts the bytes, BuildTree
 * makes a Huffman tree from the counts, and AssignCodes reads each byte's code off its path from
 * the root. The table has to be written before the codes, since both go through the same
 * BitWriter. WriteNodeTable and ArticleFileBytes take whatever nodes and header they are given,
 * without checking them.
 */
#include "kit/text/article_encoder.h"

#include <algorithm>
#include <array>
#include <queue>

namespace mkv::kit {

void BitWriter::Bit(int bit) {
    Code(static_cast<std::uint64_t>(bit & 1), 1);
}

// The opposite order to Code: the value 6 in 3 bits goes out as 0, 1, 1 here, but as 1, 1, 0
// there.
void BitWriter::Field(std::uint32_t value, int width) {
    for (int weight = 0; weight < width; ++weight) Bit(static_cast<int>(value >> weight & 1));
}

void BitWriter::Code(std::uint64_t code, int length) {
    for (int bit = length - 1; bit >= 0; --bit) {
        // New bits enter at the low end, so the first bit written ends up as the top bit of its
        // byte.
        pending_ = pending_ << 1 | (code >> bit & 1);
        if (++pendingBits_ == 8) {
            bytes_.push_back(static_cast<std::uint8_t>(pending_));
            pending_ = 0;
            pendingBits_ = 0;
        }
    }
}

// Works on a copy and leaves the pending bits alone, so writing can go on afterwards. Pending bits
// 1, 0, 1 become the byte 0xA0.
std::vector<std::uint8_t> BitWriter::Bytes() const {
    std::vector<std::uint8_t> bytes = bytes_;
    if (pendingBits_ > 0)
        bytes.push_back(static_cast<std::uint8_t>(pending_ << (8 - pendingBits_)));
    return bytes;
}

// A leaf takes 9 bits: a 1 and its byte. An inner node is a 0 and then its two children, the one
// child first; each is a 1 with a 9-bit index, or a lone 0 when left out. Nine bits are enough
// because 256 leaves make at most 511 nodes, the last being 510.
void WriteNodeTable(BitWriter& bits, std::span<const TreeNode> nodes) {
    auto child = [&](std::int16_t index) {
        bits.Bit(index >= 0 ? 1 : 0);
        if (index >= 0)
            bits.Field(static_cast<std::uint32_t>(index), 9);
    };
    for (const TreeNode& node : nodes) {
        bits.Bit(node.value < 256 ? 1 : 0);
        if (node.value < 256) {
            bits.Field(static_cast<std::uint32_t>(node.value), 8);
        } else {
            child(node.oneChild);
            child(node.zeroChild);
        }
    }
}

std::vector<std::uint8_t> ArticleFileBytes(const data::ArticleHeader& header,
                                           std::span<const std::uint8_t> stream) {
    std::vector<std::uint8_t> file;
    // Low byte first: a length of 300 in 4 bytes is 2C 01 00 00.
    auto number = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) file.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    number(static_cast<std::uint32_t>(header.decodedLength), 4);
    number(static_cast<std::uint16_t>(header.lastNode), 2);
    number(static_cast<std::uint16_t>(header.rootNode), 2);
    file.insert(file.end(), stream.begin(), stream.end());
    return file;
}

namespace {

struct Code {
    std::uint64_t bits = 0;
    int length = 0;
};

// The Huffman tree, numbered from the root (node 0) in breadth-first order.
std::vector<TreeNode> BuildTree(const std::array<std::uint64_t, 256>& counts) {
    struct Building {
        std::uint64_t weight;
        int order;  // ties broken the same way every time
        int left = -1;
        int right = -1;
        int symbol = -1;
    };
    std::vector<Building> nodes;
    for (int symbol = 0; symbol < 256; ++symbol) {
        if (counts[static_cast<std::size_t>(symbol)] == 0)
            continue;
        nodes.push_back({counts[static_cast<std::size_t>(symbol)], static_cast<int>(nodes.size()),
                         -1, -1, symbol});
    }
    // priority_queue keeps its greatest element on top, so the comparison is turned round to bring
    // up the lightest node, and the earlier one on a tie. It looks weights up in `nodes` by index,
    // so a node must be in `nodes` before its index is queued.
    auto later = [&](int a, int b) {
        const auto& x = nodes[static_cast<std::size_t>(a)];
        const auto& y = nodes[static_cast<std::size_t>(b)];
        return x.weight != y.weight ? x.weight > y.weight : x.order > y.order;
    };
    std::priority_queue<int, std::vector<int>, decltype(later)> queue(later);
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i) queue.push(i);
    // With counts a=5, b=2, c=1, c and b are joined first (weight 3), then that node and a. The
    // lighter one takes the 0 bit, which gives c=00, b=01, a=1.
    while (queue.size() > 1) {
        const int zero = queue.top();
        queue.pop();
        const int one = queue.top();
        queue.pop();
        const std::uint64_t weight = nodes[static_cast<std::size_t>(zero)].weight +
                                     nodes[static_cast<std::size_t>(one)].weight;
        nodes.push_back({weight, static_cast<int>(nodes.size()), zero, one, -1});
        queue.push(static_cast<int>(nodes.size()) - 1);
    }
    // Number the nodes breadth first from the root; a lone leaf hangs on a 0 bit.
    std::vector<TreeNode> table;
    std::vector<int> order;
    if (nodes.size() == 1) {
        table = {TreeNode{.zeroChild = 1},
                 TreeNode{.value = static_cast<std::int16_t>(nodes[0].symbol)}};
        return table;
    }
    // Needs at least one count above zero; otherwise the queue is empty and has no top.
    order.push_back(queue.top());
    // `order` grows while the loop walks it. A child's number is the place it is about to take in
    // `order`, so the size must be read before each push.
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Building& node = nodes[static_cast<std::size_t>(order[i])];
        TreeNode entry;
        if (node.symbol >= 0) {
            entry.value = static_cast<std::int16_t>(node.symbol);
        } else {
            entry.zeroChild = static_cast<std::int16_t>(order.size());
            order.push_back(node.left);
            entry.oneChild = static_cast<std::int16_t>(order.size());
            order.push_back(node.right);
        }
        table.push_back(entry);
    }
    return table;
}

// Each step down appends its bit at the low end, so the root's bit is the top one of the code, the
// one BitWriter::Code sends first. Bytes that do not occur keep length 0. A deep tree needs counts
// growing like the Fibonacci numbers, so a text under 2^31 bytes stays well within 63 bits.
void AssignCodes(const std::vector<TreeNode>& tree, std::size_t node, Code code,
                 std::array<Code, 256>& codes) {
    const TreeNode& entry = tree[node];
    if (entry.value < 256) {
        codes[static_cast<std::size_t>(entry.value)] = code;
        return;
    }
    for (const auto& [child, bit] : {std::pair{entry.zeroChild, 0}, std::pair{entry.oneChild, 1}}) {
        if (child < 0)
            continue;
        AssignCodes(tree, static_cast<std::size_t>(child),
                    {code.bits << 1 | static_cast<std::uint64_t>(bit), code.length + 1}, codes);
    }
}

}  // namespace

std::vector<std::uint8_t> EncodeArticle(std::span<const std::uint8_t> text) {
    std::array<std::uint64_t, 256> counts{};
    for (const std::uint8_t byte : text) ++counts[byte];
    // BuildTree needs a symbol even here; the file then holds a tree for byte 0, no codes, and a
    // decoded length of 0.
    if (text.empty())
        counts[0] = 1;  // any tree will do for no descent
    const std::vector<TreeNode> tree = BuildTree(counts);
    std::array<Code, 256> codes{};
    AssignCodes(tree, 0, {}, codes);
    BitWriter bits;
    WriteNodeTable(bits, tree);
    for (const std::uint8_t byte : text) bits.Code(codes[byte].bits, codes[byte].length);
    const std::vector<std::uint8_t> stream = bits.Bytes();
    // Breadth-first numbering puts the root at 0 and the last node at the table's size less one,
    // at most 510.
    const data::ArticleHeader header{.decodedLength = static_cast<std::int32_t>(text.size()),
                                     .lastNode = static_cast<std::int16_t>(tree.size() - 1),
                                     .rootNode = 0};
    return ArticleFileBytes(header, stream);
}

}  // namespace mkv::kit
