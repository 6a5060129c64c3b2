// mkv_bench_open_article LONG_ISSUE SAMPLE_ISSUE [benchmark flags]: the program on the scripted
// host. Opening LONG_ISSUE's first entry, from its activation to the first page in the video
// buffer, beside decoding the same article alone (from memory, the bytes thrown away); and
// loading SAMPLE_ISSUE's catalogue, map and insults as start-up does.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/open_article.h"
#include "app/program.h"
#include "app/start_up.h"
#include "data/built_in_tables.h"
#include "discard_sink.h"
#include "host/scripted/scripted_host.h"

namespace {

using mkv::bench::Discard;

std::filesystem::path longIssue;
std::filesystem::path sampleIssue;

// A reader at its first menu, in the issue's directory.
struct StartedReader {
    explicit StartedReader(const std::filesystem::path& issue) {
        std::filesystem::current_path(issue);
        host.Text("x");  // the key that ends the set-up wait
        mkv::app::StartReader(program);
    }
    mkv::host::ScriptedHost host;
    mkv::pc::Machine machine{host};
    mkv::app::Program program{machine};
};

void OpenLongArticle(benchmark::State& benchmarkState) {
    StartedReader reader(longIssue);
    auto& state = reader.program.state;
    for (auto _ : benchmarkState) {
        state.mode = mkv::data::kModeMenu;
        state.currentSection = 1;
        state.currentEntry = 1;
        mkv::app::OpenArticle(reader.program);
        benchmark::DoNotOptimize(reader.machine.Video().Shown().data());
    }
    // No counter of its own: the runs of the three are taken in turn, and then all must have
    // the same counters.
    if (state.lineCount < 2000)
        benchmarkState.SkipWithError("the long article did not open whole");
}

void DecodeLongArticle(benchmark::State& benchmarkState) {
    std::ifstream file(longIssue / "LONG.ART", std::ios::binary);
    const std::vector<std::uint8_t> article((std::istreambuf_iterator<char>(file)), {});
    mkv::data::ArticleDecoder decoder;
    Discard discard;
    for (auto _ : benchmarkState) {
        mkv::data::SpanSource source(article);
        decoder.Open(source);
        decoder.Decode(discard, nullptr);
    }
}

void LoadSampleIssue(benchmark::State& benchmarkState) {
    StartedReader reader(sampleIssue);
    auto& magazine = reader.program.magazine;
    for (auto _ : benchmarkState) {
        // As at start-up: the built-in data read from its start, the labels before the insults.
        magazine.builtInData = mkv::data::BuiltInData();
        mkv::data::ReadLabels(magazine.builtInData, magazine.labels);
        mkv::app::LoadMagazineData(reader.program);
        benchmark::DoNotOptimize(magazine.catalogue);
    }
}

BENCHMARK(OpenLongArticle)->Unit(benchmark::kMicrosecond);
BENCHMARK(DecodeLongArticle)->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadSampleIssue)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: mkv_bench_open_article LONG_ISSUE SAMPLE_ISSUE [flags]\n");
        return 2;
    }
    longIssue = std::filesystem::absolute(argv[1]);
    sampleIssue = std::filesystem::absolute(argv[2]);
    argv[2] = argv[0];
    int rest = argc - 2;
    benchmark::Initialize(&rest, argv + 2);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
