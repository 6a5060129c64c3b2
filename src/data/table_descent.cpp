#include "data/table_descent.h"

#include <bit>
#include <cstring>

namespace mkv::data {

namespace {

// A table entry: up to three bytes in bits 0-23, how many it ends in 24-25, and the bits they
// take in 26-29. Ending none means the first code is longer than the table, or faulty: bits
// 0-9 then name the node the table's bits reached.
constexpr int kEntryCountShift = 24;
constexpr int kEntryLengthShift = 26;

constexpr int EntryCount(std::uint32_t entry) {
    return static_cast<int>(entry >> kEntryCountShift & 3);
}
constexpr int EntryLength(std::uint32_t entry) {
    return static_cast<int>(entry >> kEntryLengthShift & 15);
}
constexpr int EntryNode(std::uint32_t entry) {
    return static_cast<int>(entry & 0x3FF);
}
// The first byte alone, for the last bytes of a run: the byte in bits 0-7, its length above.
constexpr int FirstByte(std::uint16_t entry) {
    return entry & 0xFF;
}
constexpr int FirstLength(std::uint16_t entry) {
    return entry >> 8;
}

// An entry's bytes are stored in one go, the first at the lowest address.
static_assert(std::endian::native == std::endian::little);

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
    auto isByte = [&](int node) {
        const auto value = tree_.value[static_cast<std::size_t>(node)];
        return value >= 0 && value <= 255;
    };
    for (std::uint32_t index = 0; index < table_.size(); ++index) {
        int used = 0;
        auto descend = [&] {
            int node = tree_.root;
            do {
                const auto bit = index >> (kLookupBits - 1 - used++) & 1;
                node = tree_.child[static_cast<std::size_t>(node)][bit];
            } while (tree_.value[static_cast<std::size_t>(node)] > 255 && used < kLookupBits);
            return node;
        };
        std::uint32_t entry = 0;
        int count = 0;
        int length = 0;
        while (count < 3 && used < kLookupBits) {
            const int node = descend();
            if (!isByte(node)) {
                if (count == 0)
                    entry = static_cast<std::uint32_t>(node);
                break;
            }
            entry |= static_cast<std::uint32_t>(tree_.value[static_cast<std::size_t>(node)])
                     << (8 * count);
            if (count++ == 0) {
                first_[index] = static_cast<std::uint16_t>((entry & 0xFF) | used << 8);
            }
            length = used;
        }
        entry |= static_cast<std::uint32_t>(count) << kEntryCountShift;
        table_[index] = entry | static_cast<std::uint32_t>(length) << kEntryLengthShift;
    }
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
            FillSlowly();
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
    // Kept in locals: the byte stores below could alias the members and pin them in memory.
    std::uint64_t window = window_;
    int windowBits = windowBits_;
    int nextByte = nextByte_;
    const std::uint32_t* const table = table_.data();
    const std::uint8_t* const input = bits_.inputBuffer.data();
    auto save = [&] { window_ = window, windowBits_ = windowBits, nextByte_ = nextByte; };
    auto load = [&] { window = window_, windowBits = windowBits_, nextByte = nextByte_; };
    auto fill = [&] {
        if (nextByte + 8 <= kInputBufferSize) {
            window |= LoadBigEndian(input + nextByte) >> windowBits;
            nextByte += (63 - windowBits) >> 3;
            windowBits |= 56;
        } else {
            save();
            FillSlowly();
            load();
        }
    };
    auto consume = [&](int length) {
        window <<= length;
        windowBits -= length;
    };
    // A long code is finished bit by bit. Otherwise all four bytes of the entry are stored;
    // those past the bytes it ends are written over by the next lookup.
    auto lookup = [&] {
        const std::uint32_t entry = table[window >> (64 - kLookupBits)];
        if (EntryCount(entry) == 0) {
            save();
            next = FinishLongCode(next, entry);
            load();
            return false;
        }
        std::memcpy(next, &entry, sizeof entry);
        next += EntryCount(entry);
        consume(EntryLength(entry));
        return true;
    };
    // Four lookups take at most 48 bits, so one fill serves them all.
    while (end - next >= 16) {
        fill();
        for (int i = 0; i < 4 && lookup(); ++i) {
        }
    }
    while (end - next >= 4) {
        if (windowBits < kLookupBits)
            fill();
        lookup();
    }
    while (next != end) {
        if (windowBits < kLookupBits)
            fill();
        const auto index = window >> (64 - kLookupBits);
        if (EntryCount(table[index]) == 0) {
            save();
            next = FinishLongCode(next, table[index]);
            load();
            continue;
        }
        *next++ = static_cast<std::uint8_t>(FirstByte(first_[index]));
        consume(FirstLength(first_[index]));
    }
    save();
}

}  // namespace mkv::data
