#pragma once
// Where the decoder's bytes come from and go to: the reader uses the PC's file services, the
// kit and the benchmark plain files, the tests memory. Both are called once per block.

#include <cstddef>
#include <cstdint>
#include <span>

namespace mkv::data {

class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // Fills as much of the buffer as the source still holds; 0 once it is used up.
    virtual std::size_t Read(std::span<std::uint8_t> buffer) = 0;
};

class ByteSink {
  public:
    virtual ~ByteSink() = default;
    virtual void Write(std::span<const std::uint8_t> block) = 0;
};

}  // namespace mkv::data
