// How fast the text rules read a file: an article-sized text line by line, and the screen map.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/screen_map.h"
#include "data/text_file_reader.h"
#include "pc/dos_error.h"

namespace {

using mkv::data::TextFileReader;

class BenchFile {
  public:
    // The process id in the name keeps two benchmark processes running at once from sharing a
    // file, and from removing each other's.
    explicit BenchFile(const std::string& bytes)
        : path_(std::filesystem::temp_directory_path() /
                ("mkv-bench-" + std::to_string(getpid()) + ".txt")) {
        // The stream is a temporary, destroyed at the end of this statement: the bytes are flushed
        // and the file closed before a benchmark opens it.
        std::ofstream(path_, std::ios::binary) << bytes;
    }
    ~BenchFile() { std::filesystem::remove(path_); }
    std::string Name() const { return path_.string(); }

  private:
    std::filesystem::path path_;
};

std::string ArticleText(std::size_t lines) {
    std::string text;
    for (std::size_t line = 0; line < lines; ++line) {
        // 69 characters and CR LF make 71 bytes a line, so 2000 lines come to 142,000 bytes and
        // 50000 to 3,550,000.
        text += "The fog came down the valley on the third night, and the phones went.\r\n";
    }
    return text;
}

void ReadLines(benchmark::State& state) {
    const std::string text = ArticleText(static_cast<std::size_t>(state.range(0)));
    const BenchFile file(text);
    mkv::pc::DosFiles files;
    for (auto _ : state) {
        // Opening and closing are part of the time measured. Each iteration needs a new handle and
        // reader to start from the first byte again, and must close the handle so that none pile
        // up over the run.
        const auto handle = mkv::pc::OrFail(files.Open(file.Name(), mkv::pc::OpenMode::Read));
        TextFileReader reader(files, handle);
        std::size_t lines = 0;
        while (!reader.AtEndOfData()) {
            benchmark::DoNotOptimize(reader.ReadLine());
            ++lines;
        }
        mkv::pc::OrFail(files.Close(handle));
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
// Each Arg is a separate run and reaches ReadLines as state.range(0), the number of lines.
BENCHMARK(ReadLines)->Arg(2000)->Arg(50000);

void ReadMap(benchmark::State& state) {
    std::string map;
    // Each row is 79 equal bytes and CR LF, 81 bytes in the file, for kMapRows rows.
    for (int row = 0; row < mkv::data::kMapRows; ++row) map += std::string(79, '\xFA') + "\r\n";
    const BenchFile file(map);
    mkv::pc::DosFiles files;
    mkv::data::ScreenMap screenMap;
    for (auto _ : state) {
        const auto handle = mkv::pc::OrFail(files.Open(file.Name(), mkv::pc::OpenMode::Read));
        TextFileReader reader(files, handle);
        mkv::data::ReadScreenMap(reader, screenMap);
        mkv::pc::OrFail(files.Close(handle));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * map.size()));
}
BENCHMARK(ReadMap);

}  // namespace

BENCHMARK_MAIN();
