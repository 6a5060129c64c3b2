#pragma once
// Files of the PC's file services as the decoder's byte source and sink, and a handle that is
// closed on every way out.

#include <memory>
#include <vector>

#include "data/byte_stream.h"
#include "pc/dos_files.h"

namespace mkv::data {

class ScopedFile {
  public:
    ScopedFile(pc::DosFiles& files, pc::FileHandle handle) : files_(files), handle_(handle) {}
    ~ScopedFile();
    ScopedFile(const ScopedFile&) = delete;
    ScopedFile& operator=(const ScopedFile&) = delete;

    pc::FileHandle Handle() const { return handle_; }
    // Closed on the way that works; a failure to close is reported like any other.
    void Close();

  private:
    pc::DosFiles& files_;
    pc::FileHandle handle_;
    bool open_ = true;
};

// The file read ahead in large blocks, every one a system call, and handed out in the blocks
// the decoder asks for, each filled whole but at the file's end.
class DosFileSource final : public ByteSource {
  public:
    DosFileSource(pc::DosFiles& files, pc::FileHandle handle) : files_(files), handle_(handle) {}
    std::size_t Read(std::span<std::uint8_t> buffer) override;

  private:
    static constexpr std::size_t kAheadBytes = std::size_t{64} * 1024;

    pc::DosFiles& files_;
    pc::FileHandle handle_;
    std::unique_ptr<std::uint8_t[]> ahead_;  // left unfilled until read into
    std::size_t aheadBytes_ = 0;
    std::size_t next_ = 0;  // the first byte ahead not handed out
};

// The decoder's blocks gathered and written in large ones, every one a system call; Flush
// writes what is still gathered, once the last block is in.
class DosFileSink final : public ByteSink {
  public:
    DosFileSink(pc::DosFiles& files, pc::FileHandle handle) : files_(files), handle_(handle) {
        gathered_.reserve(kGatheredBytes);
    }
    void Write(std::span<const std::uint8_t> block) override;
    void Flush();

  private:
    static constexpr std::size_t kGatheredBytes = std::size_t{64} * 1024;

    pc::DosFiles& files_;
    pc::FileHandle handle_;
    std::vector<std::uint8_t> gathered_;
};

}  // namespace mkv::data
