#include "data/table_descent.h"

#include <cstring>

namespace mkv::data {

namespace {

// An entry: the first byte in bits 0-7 and the second in 8-15, the first byte's code length
// in 16-19, the bits that both take in 20-23, and in 24-25 how many bytes it ends. Ending none
// means the code is longer than the table: bits 0-9 name the node reached (or the fault).
constexpr std::uint32_t Entry(int first, int second, int firstLength, int length, int count) {
    return static_cast<std::uint32_t>(first | second << 8 | firstLength << 16 | length << 20 |
                                      count << 24);
}
constexpr int EntryCount(std::uint32_t entry) {
    return static_cast<int>(entry >> 24 & 3);
}
constexpr int EntryFirstLength(std::uint32_t entry) {
    return static_cast<int>(entry >> 16 & 15);
}
constexpr int EntryLength(std::uint32_t entry) {
    return static_cast<int>(entry >> 20 & 15);
}
constexpr int EntryNode(std::uint32_t entry) {
    return static_cast<int>(entry & 0x3FF);
}

std::uint64_t LoadBigEndian(const std::uint8_t* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return __builtin_bswap64(word);
}

}  // namespace

TableDescent::TableDescent(BitReader& bits, const CheckedTree& tree) : bits_(bits), tree_(tree) {
    // The bits of the current byte that the node table left unread come first.
    if (bits.bitNumber >= 0) {
        windowBits_ = bits.bitNumber + 1;
        const auto rest = static_cast<std::uint64_t>(bits.currentByte) & ((1u << windowBits_) - 1);
        window_ = rest << (64 - windowBits_);
    }
    nextByte_ = bits.byteIndex + 1;
    BuildTable();
}

void TableDescent::BuildTable() {
    auto value = [&](int node) { return tree_.value[static_cast<std::size_t>(node)]; };
    for (std::uint32_t index = 0; index < table_.size(); ++index) {
        auto bitAt = [&](int used) { return index >> (kLookupBits - 1 - used) & 1; };
        int used = 0;
        auto descend = [&] {
            int node = tree_.root;
            do {
                node = tree_.child[static_cast<std::size_t>(node)][bitAt(used++)];
            } while (value(node) > 255 && used < kLookupBits);
            return node;
        };
        const int first = descend();
        if (value(first) < 0 || value(first) > 255) {
            table_[index] = Entry(first, 0, 0, kLookupBits, 0);
            continue;
        }
        const int firstLength = used;
        const int second = used < kLookupBits ? descend() : CheckedTree::kFault;
        const bool both = value(second) >= 0 && value(second) <= 255;
        table_[index] = Entry(value(first), both ? value(second) : 0, firstLength,
                              both ? used : firstLength, both ? 2 : 1);
    }
}

void TableDescent::Fill() {
    if (windowBits_ >= 56)
        return;
    if (nextByte_ + 8 > kInputBufferSize)
        return FillSlowly();
    // Whole bytes go in; the bits of a part byte below the window's count are loaded again
    // next time, with the same values.
    window_ |= LoadBigEndian(bits_.inputBuffer.data() + nextByte_) >> windowBits_;
    nextByte_ += (63 - windowBits_) >> 3;
    windowBits_ |= 56;
}

void TableDescent::FillSlowly() {
    while (windowBits_ <= 56) {
        if (nextByte_ >= kInputBufferSize) {
            bits_.RefillBuffer();
            nextByte_ = 0;
        }
        const std::uint64_t byte = bits_.inputBuffer[static_cast<std::size_t>(nextByte_++)];
        window_ |= byte << (56 - windowBits_);
        windowBits_ += 8;
    }
}

void TableDescent::Consume(int count) {
    window_ <<= count;
    windowBits_ -= count;
}

// A code longer than the table, or a fault that the table reached.
std::uint8_t* TableDescent::FinishLongCode(std::uint8_t* out, std::uint32_t entry) {
    int node = EntryNode(entry);
    Consume(kLookupBits);
    while (tree_.value[static_cast<std::size_t>(node)] > 255) {
        if (windowBits_ == 0) {
            Fill();
            if (window_ == 0 && bits_.allZeroFromHere &&
                tree_.zeroLoops[static_cast<std::size_t>(node)]) {
                FailMalformedTree();
            }
        }
        node = tree_.child[static_cast<std::size_t>(node)][window_ >> 63];
        Consume(1);
    }
    if (tree_.value[static_cast<std::size_t>(node)] < 0)
        FailMalformedTree();
    *out = static_cast<std::uint8_t>(tree_.value[static_cast<std::size_t>(node)]);
    return out + 1;
}

void TableDescent::Run(std::span<std::uint8_t> out) {
    std::uint8_t* next = out.data();
    std::uint8_t* const end = next + out.size();
    while (end - next >= 2) {
        Fill();
        const std::uint32_t entry = table_[window_ >> (64 - kLookupBits)];
        if (EntryCount(entry) == 0) {
            next = FinishLongCode(next, entry);
            continue;
        }
        next[0] = static_cast<std::uint8_t>(entry);
        next[1] = static_cast<std::uint8_t>(entry >> 8);
        next += EntryCount(entry);
        Consume(EntryLength(entry));
    }
    if (next == end)
        return;
    Fill();
    const std::uint32_t entry = table_[window_ >> (64 - kLookupBits)];
    if (EntryCount(entry) == 0) {
        FinishLongCode(next, entry);
        return;
    }
    *next = static_cast<std::uint8_t>(entry);
    Consume(EntryFirstLength(entry));
}

}  // namespace mkv::data
