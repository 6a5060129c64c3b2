#pragma once
// DOS file services over the host's file system. Names are DOS names: "\" and "/" both
// separate components, and each component matches case-insensitively, as DOS matches them.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "pc/dos_error.h"

namespace mkv::pc {

using FileHandle = std::uint16_t;

enum class OpenMode : std::uint8_t {
    Read,   // an existing file, for reading
    Write,  // created, or truncated to empty, for writing
};

// Told when the program reaches for its disk: the moment a real PC's screen would have shown
// what the program had drawn so far, however long it then went on without polling.
class DiskActivity {
  public:
    // A file opened, created, or read again from its start.
    virtual void FileReached() = 0;
    // A block read or written.
    virtual void BlockMoved() = 0;

  protected:
    ~DiskActivity() = default;
};

class DosFiles {
  public:
    explicit DosFiles(DiskActivity* activity = nullptr);
    ~DosFiles();
    DosFiles(const DosFiles&) = delete;
    DosFiles& operator=(const DosFiles&) = delete;

    DosResult<FileHandle> Open(std::string_view name, OpenMode mode);
    // A private scratch file, open for reading and writing: no other program can reach it and
    // it is gone once closed, whatever way the program ends.
    DosResult<FileHandle> OpenScratch();
    // Reads up to the buffer's size; 0 at the end of the file.
    DosResult<std::size_t> Read(FileHandle handle, std::span<std::uint8_t> buffer);
    // Writes the whole block: a short write is "disk full".
    DosResult<Done> Write(FileHandle handle, std::span<const std::uint8_t> block);
    DosResult<Done> Rewind(FileHandle handle);
    DosResult<std::int64_t> Size(FileHandle handle);
    DosResult<Done> Close(FileHandle handle);
    DosResult<Done> Delete(std::string_view name);
    void CloseAll();
    std::size_t OpenCount() const { return open_.size(); }

  private:
    void Reached() const;
    void Moved() const;

    DiskActivity* activity_;
    std::map<FileHandle, int> open_;  // DOS handle to host descriptor
    FileHandle next_ = 5;             // 0-4 are the standard devices
    DosResult<FileHandle> Adopt(int descriptor);
};

// The host path for a DOS name: each component, in code page 437, matched against what exists
// in its UTF-8 spelling, case ignored, an exact match first; components that do not exist yet
// are kept as written, in UTF-8.
DosResult<std::string> ResolveDosName(std::string_view name);

}  // namespace mkv::pc
