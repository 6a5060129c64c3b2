// Any bytes as an article file: both descents must agree, on the bytes or on the failure, and
// neither may hang, crash or read out of bounds.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "data/article_decoder.h"
#include "pc/failure.h"

namespace {

class Bytes final : public mkv::data::ByteSource {
  public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::size_t Read(std::span<std::uint8_t> buffer) override {
        const std::size_t count = std::min(buffer.size(), size_ - next_);
        std::copy_n(data_ + next_, count, buffer.data());
        next_ += count;
        return count;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t next_ = 0;
};

class Collect final : public mkv::data::ByteSink {
  public:
    void Write(std::span<const std::uint8_t> block) override {
        bytes.insert(bytes.end(), block.begin(), block.end());
    }
    std::vector<std::uint8_t> bytes;
};

struct Outcome {
    std::vector<std::uint8_t> bytes;
    std::optional<mkv::FailureCode> failure;
};

Outcome Decode(const std::uint8_t* data, std::size_t size, bool table) {
    Bytes source(data, size);
    Collect sink;
    mkv::data::ArticleDecoder decoder;
    Outcome outcome;
    try {
        decoder.Open(source);
        table ? decoder.Decode(sink, nullptr) : decoder.DecodeBitByBit(sink, nullptr);
        outcome.bytes = std::move(sink.bytes);
    } catch (const mkv::Failure& failure) {
        outcome.failure = failure.Code();
    }
    return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Long texts take long, not differently: the length is what the header says.
    if (size >= 4 && (data[2] != 0 || data[3] != 0))
        return -1;
    const Outcome table = Decode(data, size, true);
    const Outcome bits = Decode(data, size, false);
    if (table.failure != bits.failure || table.bytes != bits.bytes)
        std::abort();
    return 0;
}
