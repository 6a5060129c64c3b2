#include "data/table_descent.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace mkv::data {

namespace {

// A table entry: the bits its bytes take in bits 0-5 (where a shift takes its count from),
// how many bytes it ends in bits 6-7, and the bytes from bit 8 on, the first lowest. Ending
// none means the first code is longer than the table, or faulty: bits 8-17 then name the
// node the table's bits reached. The low byte is the entry's step, the rest its bytes.
constexpr std::uint32_t kLengthMask = 63;
constexpr int kCountShift = 6;
constexpr int kBytesShift = 8;

constexpr int EntryCount(std::uint32_t entry) {
    return static_cast<int>(entry >> kCountShift & 3);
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

// First each index's one descent, by walking the tree once and filling the run of indices
// that share a code; then each entry goes on with the descents that the rest of its bits end.
void TableDescent::BuildTable() {
    constexpr std::uint32_t kIndexMask = (1u << kLookupBits) - 1;
    const auto value = [&](int node) { return tree_.value[static_cast<std::size_t>(node)]; };
    // One descent: a byte entry of count 1, or the node where the bits ran out or the fault.
    std::vector<std::uint32_t> single(1u << kLookupBits);
    auto walk = [&](auto& self, int node, int depth, std::uint32_t prefix) -> void {
        const bool ended = depth > 0 && value(node) <= 255;
        if (ended || depth == kLookupBits) {
            const bool isByte = ended && value(node) >= 0;
            const std::uint32_t entry =
                isByte ? static_cast<std::uint32_t>(value(node)) << kBytesShift |
                             1u << kCountShift | static_cast<std::uint32_t>(depth)
                       : static_cast<std::uint32_t>(node) << kBytesShift;
            const int free = kLookupBits - depth;
            std::fill_n(single.begin() + (prefix << free), 1u << free, entry);
            return;
        }
        for (std::uint32_t bit = 0; bit < 2; ++bit) {
            self(self, tree_.child[static_cast<std::size_t>(node)][bit], depth + 1,
                 prefix << 1 | bit);
        }
    };
    walk(walk, tree_.root, 0, 0);
    for (std::uint32_t index = 0; index <= kIndexMask; ++index) {
        std::uint32_t entry = single[index];
        if (EntryCount(entry) != 0) {
            std::uint32_t length = entry & kLengthMask;
            std::uint32_t bytes = entry >> kBytesShift;
            int count = 1;
            while (count < kBytesPerEntry && length < kLookupBits) {
                const std::uint32_t next = single[(index << length) & kIndexMask];
                const std::uint32_t nextLength = next & kLengthMask;
                // A descent that needs bits past the index is left to the next lookup.
                if (EntryCount(next) == 0 || length + nextLength > kLookupBits)
                    break;
                bytes |= (next >> kBytesShift) << (8 * count++);
                length += nextLength;
            }
            entry =
                bytes << kBytesShift | static_cast<std::uint32_t>(count) << kCountShift | length;
        }
        bytes_[index] = entry >> kBytesShift;
        steps_[index] = static_cast<std::uint8_t>(entry);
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

// A code longer than the table, or a fault that the table reached.
std::uint8_t* TableDescent::FinishLongCode(std::uint8_t* out, std::uint32_t index) {
    int node = static_cast<int>(bytes_[index]);
    window_ <<= kLookupBits;
    windowBits_ -= kLookupBits;
    while (tree_.value[static_cast<std::size_t>(node)] > 255) {
        if (windowBits_ == 0) {
            FillSlowly();
            if (window_ == 0 && bits_.allZeroFromHere &&
                tree_.zeroLoops[static_cast<std::size_t>(node)]) {
                return nullptr;
            }
        }
        node = tree_.child[static_cast<std::size_t>(node)][window_ >> 63];
        window_ <<= 1;
        --windowBits_;
    }
    if (tree_.value[static_cast<std::size_t>(node)] < 0)
        return nullptr;
    *out = static_cast<std::uint8_t>(tree_.value[static_cast<std::size_t>(node)]);
    return out + 1;
}

std::size_t TableDescent::Run(std::span<std::uint8_t> out) {
    std::uint8_t* next = out.data();
    std::uint8_t* const end = next + out.size();
    // What the last run's final entry ended beyond that run.
    const int fromCarry = std::min(carriedCount_, static_cast<int>(out.size()));
    next = std::copy_n(carried_.begin(), fromCarry, next);
    std::copy(carried_.begin() + fromCarry, carried_.begin() + carriedCount_, carried_.begin());
    carriedCount_ -= fromCarry;

    // Kept in locals: the byte stores below could alias the members and pin them in memory.
    std::uint64_t window = window_;
    int windowBits = windowBits_;
    int nextByte = nextByte_;
    const std::uint32_t* const bytesAt = bytes_.data();
    const std::uint8_t* const stepAt = steps_.data();
    const std::uint8_t* const input = bits_.inputBuffer.data();
    auto save = [&] { window_ = window, windowBits_ = windowBits, nextByte_ = nextByte; };
    // The bytes after the window are fetched one fill ahead, so a fill adds a shift and an or
    // to the lookups' chain rather than a load.
    std::uint64_t ahead = 0;
    auto fetchAhead = [&] {
        if (nextByte + 8 <= kInputBufferSize)
            ahead = LoadBigEndian(input + nextByte);
    };
    auto load = [&] {
        window = window_, windowBits = windowBits_, nextByte = nextByte_;
        fetchAhead();
    };
    fetchAhead();
    auto fill = [&] {
        if (nextByte + 16 <= kInputBufferSize) {
            window |= ahead >> windowBits;
            nextByte += (63 - windowBits) >> 3;
            windowBits |= 56;
            ahead = LoadBigEndian(input + nextByte);
        } else {
            save();
            FillSlowly();
            load();
        }
    };
    auto index = [&] { return static_cast<std::uint32_t>(window >> (64 - kLookupBits)); };
    auto consume = [&](std::uint32_t step) {
        window <<= step & kLengthMask;
        windowBits -= static_cast<int>(step & kLengthMask);
    };
    // False at a fault.
    auto finishLongCode = [&](std::uint32_t at) {
        save();
        std::uint8_t* const after = FinishLongCode(next, at);
        load();
        if (after == nullptr)
            return false;
        next = after;
        return true;
    };
    // All four bytes of an entry are stored; those past the bytes it ends are written over by
    // the next lookup. Four lookups take at most 56 bits, so one fill serves them all; the last
    // store of a group begins at most three entries in.
    constexpr int kGroupBytes = 3 * kBytesPerEntry + static_cast<int>(sizeof(std::uint32_t));
    while (end - next >= kGroupBytes) {
        fill();
        for (int i = 0; i < 4; ++i) {
            const std::uint32_t at = index();
            const std::uint32_t step = stepAt[at];
            if (EntryCount(step) == 0) {
                if (!finishLongCode(at))
                    return static_cast<std::size_t>(next - out.data());
                break;
            }
            const std::uint32_t bytes = bytesAt[at];
            std::memcpy(next, &bytes, sizeof bytes);
            next += EntryCount(step);
            consume(step);
        }
    }
    while (next != end) {
        if (windowBits < kLookupBits)
            fill();
        const std::uint32_t at = index();
        const std::uint32_t step = stepAt[at];
        const int count = EntryCount(step);
        if (count == 0) {
            if (!finishLongCode(at))
                return static_cast<std::size_t>(next - out.data());
            continue;
        }
        std::array<std::uint8_t, 4> bytes;
        std::memcpy(bytes.data(), &bytesAt[at], sizeof bytes);
        const int stored = std::min(count, static_cast<int>(end - next));
        next = std::copy_n(bytes.begin(), stored, next);
        carriedCount_ = static_cast<int>(
            std::copy(bytes.begin() + stored, bytes.begin() + count, carried_.begin()) -
            carried_.begin());
        consume(step);
    }
    save();
    return out.size();
}

}  // namespace mkv::data
