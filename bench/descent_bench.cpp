// The descent one bit at a time against the table descent, on text-like articles.

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "data/article_decoder.h"
#include "discard_sink.h"
#include "kit/text/article_encoder.h"

namespace {

using mkv::bench::Discard;

using mkv::data::ArticleDecoder;

class NoBar final : public mkv::data::DecodeProgress {
  public:
    void Update(std::int32_t decodedCount, std::int32_t) override {
        benchmark::DoNotOptimize(decodedCount);
    }
};

// Prose-like text: words of a small vocabulary in lines of CR LF.
std::vector<std::uint8_t> Text(std::size_t size) {
    // "page" stands twice among the 28 entries, so it is drawn twice as often as any other word.
    const char* words[] = {"the",  "reader",    "of",    "a",     "disk",    "magazine", "opens",
                           "each", "article",   "page",  "by",    "page",    "MURKVALE", "issue",
                           "and",  "keys",      "mouse", "while", "lines",   "scroll",   "down",
                           "to",   "editorial", "with",  "text",  "screens", "1994",     "quick"};
    // The constant seed repeats the same sequence of words in each run, so timings of one build
    // are taken over the same text.
    std::mt19937 random(42);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(words) - 1);
    std::string text;
    while (text.size() < size) {
        for (int word = 0; word < 11; ++word) text += std::string(words[pick(random)]) + ' ';
        text += "\r\n";
    }
    // The loop stops only after a whole line and so usually overshoots; the cut gives exactly size
    // bytes, even if the last line loses its end.
    text.resize(size);
    return {text.begin(), text.end()};
}

// Encoded on the first call and kept, so both benchmarks decode the same article, made from
// 8,388,608 bytes of text.
const std::vector<std::uint8_t>& Article() {
    static const std::vector<std::uint8_t> article = mkv::kit::EncodeArticle(Text(8 << 20));
    return article;
}

template <bool kTable>
void Descent(benchmark::State& state) {
    ArticleDecoder decoder;
    Discard discard;
    NoBar bar;
    std::int64_t bytes = 0;
    for (auto _ : state) {
        mkv::data::SpanSource source(Article());
        // Decoding uses the source up, hence a new one in each iteration, while the decoder is
        // reused. Adding up decodedLength makes the reported rate one of text produced, not of
        // packed bytes read.
        bytes += decoder.Open(source).decodedLength;
        kTable ? decoder.Decode(discard, &bar) : decoder.DecodeBitByBit(discard, &bar);
    }
    state.SetBytesProcessed(bytes);
}

BENCHMARK(Descent<false>)->Name("BitByBit")->Unit(benchmark::kMillisecond);
BENCHMARK(Descent<true>)->Name("Table")->Unit(benchmark::kMillisecond);

}  // namespace
