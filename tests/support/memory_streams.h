#pragma once
// The decoder's byte source and sink in memory, and a progress that remembers its updates.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/article_decoder.h"
#include "data/byte_stream.h"

namespace mkv::testing {

// Owns its bytes, so that a test can hand it an article built on the spot.
class MemorySource final : public data::ByteSource {
  public:
    explicit MemorySource(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    MemorySource(const MemorySource&) = delete;
    MemorySource& operator=(const MemorySource&) = delete;
    std::size_t Read(std::span<std::uint8_t> buffer) override { return unread_.Read(buffer); }

  private:
    std::vector<std::uint8_t> bytes_;
    data::SpanSource unread_{bytes_};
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
