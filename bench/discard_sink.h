#pragma once
// A sink that throws the decoded text away: the decode timed alone, without files.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <span>

#include "data/byte_stream.h"

namespace mkv::bench {

class Discard final : public data::ByteSink {
  public:
    void Write(std::span<const std::uint8_t> block) override {
        benchmark::DoNotOptimize(block.data());
    }
};

}  // namespace mkv::bench
