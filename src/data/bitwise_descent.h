#pragma once
// The descent as first written: one bit at a time, the reader's steps in place. The reader
// uses the table descent; this one is what that is measured and tested against.

#include <cstdint>
#include <span>

#include "data/bit_reader.h"
#include "data/decode_tree.h"

namespace mkv::data {

class BitwiseDescent {
  public:
    BitwiseDescent(BitReader& bits, const CheckedTree& tree) : bits_(bits), tree_(tree) {}
    // One descent per byte of `out`. Gives how many bytes it ended: all of them, or fewer when
    // a descent met a fault of the tree (which the caller reports).
    std::size_t Run(std::span<std::uint8_t> out);

  private:
    BitReader& bits_;
    const CheckedTree& tree_;
};

}  // namespace mkv::data
