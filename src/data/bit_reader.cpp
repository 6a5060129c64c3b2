/*
 * Supplies single bits and small fields from a buffer that is refilled when its last byte is used
 * up.
 */
#include "data/bit_reader.h"

#include <algorithm>
#include <span>

namespace mkv::data {

void BitReader::Start(ByteSource& article) {
    article_ = &article;
    inputBuffer.fill(0);
    // Makes the first ReadBit step past the end and so fill the buffer.
    byteIndex = kInputBufferSize - 1;
    currentByte = 0;
    bitNumber = -1;
    allZeroFromHere = false;
}

void BitReader::RefillBuffer() {
    std::size_t got = 0;
    if (!allZeroFromHere) {
        got = article_->Read(inputBuffer);
        // A partly filled buffer does not set this; the next refill, which gets nothing, does.
        allZeroFromHere = got == 0;
    }
    std::fill(inputBuffer.begin() + static_cast<std::ptrdiff_t>(got), inputBuffer.end(),
              std::uint8_t{0});
    byteIndex = 0;
}

int BitReader::ReadBit() {
    if (bitNumber == -1) {
        ++byteIndex;
        if (byteIndex >= kInputBufferSize)
            RefillBuffer();
        currentByte = inputBuffer[static_cast<std::size_t>(byteIndex)];
        bitNumber = 7;
    }
    return (currentByte >> bitNumber--) & 1;
}

int BitReader::ReadField(int width) {
    int value = 0;
    // Bits 1, 1, 0 give 1 + 2 + 0 = 3.
    for (int weight = 0; weight < width; ++weight) value |= ReadBit() << weight;
    return value;
}

}  // namespace mkv::data
