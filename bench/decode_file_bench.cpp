// mkv_decode_file ARTICLE: the article's text on standard output, decoded as the reader
// decodes it (the progress step included), with no limit on its length. The file is read
// with plain reads and the text written in large blocks: what is timed is the decoder, not
// the calls around it.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "data/article_decoder.h"

namespace {

class FileSource final : public mkv::data::ByteSource {
  public:
    explicit FileSource(int fd) : fd_(fd) {}
    // One read may return fewer bytes than asked for, from a pipe for instance, so the loop goes
    // on until the buffer is full. At the end of the file read returns 0 and the count so far is
    // handed back, which is 0 once nothing is left.
    std::size_t Read(std::span<std::uint8_t> buffer) override {
        std::size_t got = 0;
        while (got < buffer.size()) {
            const auto n = read(fd_, buffer.data() + got, buffer.size() - got);
            // A signal arrived before any byte was read: got has not moved, so the same read is
            // simply made again.
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        return got;
    }

  private:
    int fd_;
};

// write may take only part of what it is given, so the pointer and the remaining size move on
// together until nothing is left. A size of 0 succeeds without a call.
bool WriteAll(int fd, const std::uint8_t* bytes, std::size_t size) {
    while (size > 0) {
        const auto n = write(fd, bytes, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

class StdoutSink final : public mkv::data::ByteSink {
  public:
    static constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
    void Write(std::span<const std::uint8_t> block) override {
        // Flushing before the append keeps pending_ within its reserved 1 MiB, unless a single
        // block is larger than that. With 1,000,000 bytes pending, a block of 65,536 would make
        // 1,065,536, over 1,048,576: the old bytes go out first and the new block starts the next
        // batch.
        if (pending_.size() + block.size() > kBlockBytes)
            Flush();
        pending_.insert(pending_.end(), block.begin(), block.end());
    }
    void Flush() {
        // WriteAll stands left of the && so that it runs even after an earlier failure, while ok_,
        // once false, stays false.
        ok_ = WriteAll(STDOUT_FILENO, pending_.data(), pending_.size()) && ok_;
        pending_.clear();
    }
    bool Ok() const { return ok_; }

  private:
    // Reserved once here; clear() in Flush keeps the capacity, so later batches need no new
    // allocation.
    std::vector<std::uint8_t> pending_ = [] {
        std::vector<std::uint8_t> buffer;
        buffer.reserve(kBlockBytes);
        return buffer;
    }();
    bool ok_ = true;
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
    const int fd = open(argv[1], O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        std::fprintf(stderr, "%s: %s\n", argv[1], std::strerror(errno));
        return 1;
    }
    posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    FileSource source(fd);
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
    close(fd);
    // The tail of the text is still pending, as Write flushes only to make room. This must come
    // before Ok(), or a failure in the last write would be missed.
    out.Flush();
    return out.Ok() ? 0 : 1;
}
