/*
 * Walks the code tree from the root for each output byte, taking bits straight from the reader's
 * buffer. The reader's position is copied into locals for the run and written back at the end, so
 * that the next run goes on in the middle of a byte.
 */
#include "data/bitwise_descent.h"

namespace mkv::data {

std::size_t BitwiseDescent::Run(std::span<std::uint8_t> out) {
    BitReader& bits = bits_;
    int byteIndex = bits.byteIndex;
    int currentByte = bits.currentByte;
    int bitNumber = bits.bitNumber;
    // The byte a descent ends, or -1 at a fault: a missing child, or only zeros left where
    // zeros alone never end it.
    auto descend = [&] {
        int node = tree_.root;
        do {
            if (bitNumber == -1) {
                if (++byteIndex >= kInputBufferSize) {
                    bits.RefillBuffer();
                    // RefillBuffer resets the reader's own index, not this local copy.
                    byteIndex = 0;
                    if (bits.allZeroFromHere && tree_.zeroLoops[static_cast<std::size_t>(node)])
                        return -1;
                }
                currentByte = bits.inputBuffer[static_cast<std::size_t>(byteIndex)];
                bitNumber = 7;
            }
            // A value above 255 marks a node to descend from; the loop tests after the step, so
            // even the shortest descent uses one bit.
            node = tree_.child[static_cast<std::size_t>(node)][(currentByte >> bitNumber--) & 1];
        } while (tree_.value[static_cast<std::size_t>(node)] > 255);
        return static_cast<int>(tree_.value[static_cast<std::size_t>(node)]);
    };
    std::size_t done = 0;
    for (; done < out.size(); ++done) {
        const int byte = descend();
        if (byte < 0)
            break;
        out[done] = static_cast<std::uint8_t>(byte);
    }
    bits.byteIndex = byteIndex;
    bits.currentByte = currentByte;
    bits.bitNumber = bitNumber;
    return done;
}

}  // namespace mkv::data
