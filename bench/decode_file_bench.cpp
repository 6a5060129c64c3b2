// mkv_decode_file ARTICLE: the article's text on standard output, decoded as the reader
// decodes it (the progress step included), with no limit on its length.

#include <cstdio>

#include "data/article_decoder.h"

namespace {

class FileSource final : public mkv::data::ByteSource {
  public:
    explicit FileSource(std::FILE* file) : file_(file) {}
    std::size_t Read(std::span<std::uint8_t> buffer) override {
        return std::fread(buffer.data(), 1, buffer.size(), file_);
    }

  private:
    std::FILE* file_;
};

class StdoutSink final : public mkv::data::ByteSink {
  public:
    void Write(std::span<const std::uint8_t> block) override {
        std::fwrite(block.data(), 1, block.size(), stdout);
    }
};

class NoBar final : public mkv::data::DecodeProgress {
  public:
    void Update(std::int32_t, std::int32_t) override {}
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkv_decode_file ARTICLE > TEXT\n");
        return 2;
    }
    std::FILE* file = std::fopen(argv[1], "rb");
    if (file == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    FileSource source(file);
    StdoutSink out;
    NoBar bar;
    mkv::data::ArticleDecoder decoder;
    try {
        decoder.Open(source);
        decoder.Decode(out, &bar);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s: %s\n", argv[1], failure.what());
        return 1;
    }
    std::fclose(file);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
