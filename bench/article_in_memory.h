#pragma once
// An article held in memory as the decoder's source, and a sink that throws the text away:
// the decode timed alone, without files.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "data/byte_stream.h"

namespace mkv::bench {

class ArticleInMemory final : public data::ByteSource {
  public:
    explicit ArticleInMemory(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    std::size_t Read(std::span<std::uint8_t> buffer) override {
        const std::size_t count = std::min(buffer.size(), bytes_.size() - next_);
        std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(next_), count, buffer.begin());
        next_ += count;
        return count;
    }

  private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t next_ = 0;
};

class Discard final : public data::ByteSink {
  public:
    void Write(std::span<const std::uint8_t> block) override {
        benchmark::DoNotOptimize(block.data());
    }
};

}  // namespace mkv::bench
