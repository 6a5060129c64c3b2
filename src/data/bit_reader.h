#pragma once
// The article file after its header, handed out one bit at a time: bytes in file order, the
// most significant bit of each first. Past the end of the file every bit is 0.

#include <array>
#include <cstdint>

#include "data/byte_stream.h"

namespace mkv::data {

inline constexpr int kInputBufferSize = 10000;

class BitReader {
  public:
    void Start(ByteSource& article);
    int ReadBit();
    // A field of `width` bits, the first bit read with weight 1.
    int ReadField(int width);
    void RefillBuffer();

    // The buffer's state, for the descents that take their bits in place.
    std::array<std::uint8_t, kInputBufferSize> inputBuffer{};
    int byteIndex = kInputBufferSize - 1;  // the whole buffer counts as used
    int currentByte = 0;
    int bitNumber = -1;
    // Set by a refill that found the file used up: from this buffer on, every bit is 0.
    bool allZeroFromHere = false;

  private:
    ByteSource* article_ = nullptr;
};

}  // namespace mkv::data
