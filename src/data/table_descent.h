#pragma once
// The reader's descent: the next 14 bits of the stream look up, in a table built from the
// tree, which bytes they end (up to three) and how many bits those take. A code longer than the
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
    // One descent per byte of `out`.
    void Run(std::span<std::uint8_t> out);

  private:
    // Four lookups fit the 56 bits that one fill of the window guarantees.
    static constexpr int kLookupBits = 14;

    void BuildTable();
    void FillSlowly();
    void Consume(int count);
    std::uint8_t* FinishLongCode(std::uint8_t* out, std::uint32_t entry);

    BitReader& bits_;
    const CheckedTree& tree_;
    std::uint64_t window_ = 0;  // the next bits, the first at the top; the rest zero or ahead
    int windowBits_ = 0;
    int nextByte_ = 0;  // in the reader's buffer
    std::array<std::uint32_t, 1u << kLookupBits> table_{};
    std::array<std::uint16_t, 1u << kLookupBits> first_{};
};

}  // namespace mkv::data
