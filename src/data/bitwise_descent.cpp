#include "data/bitwise_descent.h"

namespace mkv::data {

void BitwiseDescent::Run(std::span<std::uint8_t> out) {
    BitReader& bits = bits_;
    int byteIndex = bits.byteIndex;
    int currentByte = bits.currentByte;
    int bitNumber = bits.bitNumber;
    for (auto& byte : out) {
        int node = tree_.root;
        do {
            if (bitNumber == -1) {
                if (++byteIndex >= kInputBufferSize) {
                    bits.RefillBuffer();
                    byteIndex = 0;
                    if (bits.allZeroFromHere && tree_.zeroLoops[static_cast<std::size_t>(node)]) {
                        FailMalformedTree();
                    }
                }
                currentByte = bits.inputBuffer[static_cast<std::size_t>(byteIndex)];
                bitNumber = 7;
            }
            node = tree_.child[static_cast<std::size_t>(node)][(currentByte >> bitNumber--) & 1];
        } while (tree_.value[static_cast<std::size_t>(node)] > 255);
        if (tree_.value[static_cast<std::size_t>(node)] < 0)
            FailMalformedTree();
        byte = static_cast<std::uint8_t>(tree_.value[static_cast<std::size_t>(node)]);
    }
    bits.byteIndex = byteIndex;
    bits.currentByte = currentByte;
    bits.bitNumber = bitNumber;
}

}  // namespace mkv::data
