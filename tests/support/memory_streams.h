#pragma once
// The decoder's byte source and sink in memory, and a progress that remembers its updates.

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/article_decoder.h"
#include "data/byte_stream.h"

namespace mkv::testing {

class MemorySource final : public data::ByteSource {
  public:
    explicit MemorySource(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    std::size_t Read(std::span<std::uint8_t> buffer) override {
        const std::size_t count = std::min(buffer.size(), bytes_.size() - next_);
        std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(next_), count, buffer.begin());
        next_ += count;
        return count;
    }

  private:
    std::vector<std::uint8_t> bytes_;
    std::size_t next_ = 0;
};

class MemorySink final : public data::ByteSink {
  public:
    void Write(std::span<const std::uint8_t> block) override {
        bytes.append(block.begin(), block.end());
        blockSizes.push_back(block.size());
    }
    std::string bytes;
    std::vector<std::size_t> blockSizes;
};

class RecordedProgress final : public data::DecodeProgress {
  public:
    void Update(std::int32_t decodedCount, std::int32_t decodedLength) override {
        counts.push_back(decodedCount);
        length = decodedLength;
    }
    std::vector<std::int32_t> counts;
    std::int32_t length = 0;
};

inline std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

}  // namespace mkv::testing
