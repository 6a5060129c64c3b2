// An article file from the fuzzer: its header, node table and code stream through both
// descents, which must agree byte for byte, then the reader's whole open of it: the decode
// into the scratch file and the reload into the page store.

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "data/article_decoder.h"
#include "data/decode_article.h"
#include "data/page_store.h"
#include "fuzz_support.h"
#include "pc/dos_files.h"
#include "support/memory_streams.h"

namespace {

// Longer texts (past three output blocks) only repeat the descent's loop and slow every run;
// a length beyond the page store's budget is still tried, as the open refuses it unread.
constexpr std::int32_t kMaxDecodedBytes = 16 * 1024;

using mkv::testing::MemorySink;
using mkv::testing::MemorySource;

// The decoded bytes, or the failure the decoder reported instead.
struct Outcome {
    std::string bytes;
    std::optional<mkv::FailureCode> failure;
    bool operator==(const Outcome&) const = default;
};

template <typename Decode>
Outcome DecodeInMemory(const std::vector<std::uint8_t>& file, Decode decode) {
    MemorySource source(file);
    MemorySink sink;
    mkv::data::ArticleDecoder decoder;
    const std::int32_t length = decoder.Open(source).decodedLength;
    try {
        decode(decoder, sink);
    } catch (const mkv::Failure& failure) {
        return {.bytes = {}, .failure = failure.Code()};
    }
    if (sink.bytes.size() != static_cast<std::size_t>(std::max(length, 0)))
        std::abort();
    return {.bytes = std::move(sink.bytes), .failure = std::nullopt};
}

// The reader's descent and the bit-by-bit one agree on the bytes, or on the failure.
void CompareDescents(const std::vector<std::uint8_t>& file) {
    const Outcome table =
        DecodeInMemory(file, [](auto& decoder, auto& sink) { decoder.Decode(sink, nullptr); });
    const Outcome bitwise = DecodeInMemory(
        file, [](auto& decoder, auto& sink) { decoder.DecodeBitByBit(sink, nullptr); });
    if (table != bitwise)
        std::abort();
}

class CountedProgress final : public mkv::data::DecodeProgress {
  public:
    void Update(std::int32_t decodedCount, std::int32_t decodedLength) override {
        if (decodedCount <= last_ || decodedCount > decodedLength)
            std::abort();
        last_ = decodedCount;
    }

  private:
    std::int32_t last_ = 0;
};

void OpenAsReader() {
    mkv::pc::DosFiles files;
    mkv::data::ArticleDecoder decoder;
    mkv::data::PageStore pages;
    CountedProgress progress;
    mkv::fuzz::ExpectingFailures([&] {
        const std::int32_t lines = DecodeArticle(decoder, files, "FUZZ.ART", pages, &progress);
        if (lines < 1 || pages.UsedBytes() > mkv::data::kPageStoreBudgetBytes)
            std::abort();
    });
    if (files.OpenCount() != 0)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mkv::fuzz::EnterScratchDirectory("article");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> file(data, data + size);
    MemorySource headerSource(file);
    const std::int32_t length = mkv::data::ReadArticleHeader(headerSource).decodedLength;
    const bool refusedUnread = length > mkv::data::kPageStoreBudgetBytes;
    if (length > kMaxDecodedBytes && !refusedUnread)
        return -1;
    if (!refusedUnread)
        CompareDescents(file);
    mkv::fuzz::WriteFile("FUZZ.ART", mkv::fuzz::AsText(data, size));
    OpenAsReader();
    return 0;
}
