#pragma once
// Files of the PC's file services as the decoder's byte source and sink, and a handle that is
// closed on every way out.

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

class DosFileSource final : public ByteSource {
  public:
    DosFileSource(pc::DosFiles& files, pc::FileHandle handle) : files_(files), handle_(handle) {}
    std::size_t Read(std::span<std::uint8_t> buffer) override;

  private:
    pc::DosFiles& files_;
    pc::FileHandle handle_;
};

class DosFileSink final : public ByteSink {
  public:
    DosFileSink(pc::DosFiles& files, pc::FileHandle handle) : files_(files), handle_(handle) {}
    void Write(std::span<const std::uint8_t> block) override;

  private:
    pc::DosFiles& files_;
    pc::FileHandle handle_;
};

}  // namespace mkv::data
