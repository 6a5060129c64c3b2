#pragma once
// The reader's descent: the next bits of the stream look up, in a table built from the tree,
// which bytes they end (up to three) and how many bits those take. A code longer than the
// table goes on bit by bit from the node the table reached. Yields the same bytes, and fails
// on the same files, as the descent taken one bit at a time.

#include <array>
#include <cstdint>
#include <span>

#include "data/bit_reader.h"
#include "data/decode_tree.h"

namespace mkv::data {

class TableDescent {
  public:
    // Takes the stream from where the node table ended.
    TableDescent(BitReader& bits, const CheckedTree& tree);
    // One descent per byte of `out`. Gives how many bytes it ended: all of them, or fewer when
    // a descent met a fault of the tree (which the caller reports).
    std::size_t Run(std::span<std::uint8_t> out);

  private:
    // Four lookups fit the 56 bits that one fill of the window guarantees.
    static constexpr int kLookupBits = 14;
    static constexpr int kBytesPerEntry = 3;

    void BuildTable();
    void FillSlowly();
    // Null at a fault.
    std::uint8_t* FinishLongCode(std::uint8_t* out, std::uint32_t index);

    BitReader& bits_;
    const CheckedTree& tree_;
    std::uint64_t window_ = 0;  // the next bits, the first at the top; the rest zero or ahead
    int windowBits_ = 0;
    int nextByte_ = 0;  // in the reader's buffer
    // Bytes an entry ended beyond the run that looked it up: the next run's first.
    std::array<std::uint8_t, kBytesPerEntry> carried_{};
    int carriedCount_ = 0;
    // Per index: the bytes (or the node reached), and apart from them, in one byte, how many
    // bytes and bits the entry takes. The lookup's next position needs only the small table,
    // which stays in the first-level cache; the bytes are fetched beside it.
    std::array<std::uint32_t, 1u << kLookupBits> bytes_{};
    std::array<std::uint8_t, 1u << kLookupBits> steps_{};
};

}  // namespace mkv::data
