#pragma once
// Where the decoder's bytes come from and go to: the reader uses the PC's file services, the
// kit and the benchmark plain files or bytes already in memory, the tests memory. Both are
// called once per block.

#include <algorithm>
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

// Bytes that someone else holds, read once from the first to the last.
class SpanSource final : public ByteSource {
  public:
    explicit SpanSource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::size_t Read(std::span<std::uint8_t> buffer) override {
        const std::size_t count = std::min(buffer.size(), bytes_.size());
        std::copy_n(bytes_.begin(), count, buffer.begin());
        bytes_ = bytes_.subspan(count);
        return count;
    }

  private:
    std::span<const std::uint8_t> bytes_;
};

class ByteSink {
  public:
    virtual ~ByteSink() = default;
    virtual void Write(std::span<const std::uint8_t> block) = 0;
};

}  // namespace mkv::data
