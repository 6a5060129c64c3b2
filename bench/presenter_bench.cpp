// mkv_bench_presenter LONG_ISSUE [benchmark flags]: the terminal's presenter alone, on the
// pictures the reader really shows. The reader runs on the scripted host through the long
// article a line at a time, each picture kept; then each line's change is drawn for an
// xterm-256color terminal with left/right margins and without them, the bytes per line beside
// the time.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "app/program.h"
#include "host/scripted/scripted_host.h"
#include "host/terminal/presenter.h"
#include "host/terminal/terminfo.h"
#include "pc/machine.h"

namespace {

constexpr int kLines = 200;

std::vector<mkv::pc::VideoBytes> pictures;

// The reader's pictures from its first page down by a line at a time, and back up.
std::vector<mkv::pc::VideoBytes> ReadersPictures(const std::filesystem::path& issue) {
    std::filesystem::current_path(issue);
    mkv::host::ScriptedHost host;
    std::vector<mkv::pc::VideoBytes> seen;
    host.Text("x").Key(mkv::pc::CharacterKey(13, mkv::pc::scan::kEnter));
    const auto keep = [&](mkv::pc::InputSink&) { seen.push_back(host.PresentedCells()); };
    for (const auto scan : {mkv::pc::scan::kDown, mkv::pc::scan::kUp}) {
        for (int line = 0; line < kLines; ++line) host.Do(keep).Key(mkv::pc::ExtendedKey(scan));
    }
    host.Do(keep);
    try {
        mkv::pc::Machine machine(host);
        mkv::app::RunReader(machine);
    } catch (const mkv::host::ScriptEnded&) {
    }
    return seen;
}

void DrawLineByLine(benchmark::State& state, bool margins) {
    const auto terminfo = mkv::host::Terminfo::Load("xterm-256color");
    if (!terminfo) {
        state.SkipWithError("terminfo has no entry for xterm-256color");
        return;
    }
    mkv::host::Presenter presenter(*terminfo, terminfo->Colours());
    presenter.Resize(80, 50);
    if (margins)
        presenter.UseMargins();
    // The whole first page, then line after line: down, and back up to where it began.
    presenter.Draw(pictures.front());
    presenter.Output().clear();
    std::size_t bytes = 0;
    std::size_t lines = 0;
    for (auto _ : state) {
        for (std::size_t at = 1; at < pictures.size(); ++at) {
            presenter.Draw(pictures[at]);
            bytes += presenter.Output().size();
            presenter.Output().clear();
        }
        lines += pictures.size() - 1;
    }
    state.counters["bytes_per_line"] = static_cast<double>(bytes) / static_cast<double>(lines);
    state.counters["lines"] = benchmark::Counter(
        static_cast<double>(lines), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK_CAPTURE(DrawLineByLine, Margins, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawLineByLine, WholeRows, false)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: mkv_bench_presenter LONG_ISSUE [flags]\n");
        return 2;
    }
    pictures = ReadersPictures(std::filesystem::absolute(argv[1]));
    argv[1] = argv[0];
    int rest = argc - 1;
    benchmark::Initialize(&rest, argv + 1);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
