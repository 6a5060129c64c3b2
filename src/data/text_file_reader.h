#pragma once
// The sequential reader of every text file the magazine reads: the catalogue, the screen map,
// an article's text and the decoder's scratch file. Its line-end, Ctrl-Z and item rules are
// part of those file formats, so a file that bends them is read differently, never rejected.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "pc/dos_files.h"

namespace mkv::data {

class TextFileReader {
  public:
    // Reads an open file from where it stands, a block at a time. The caller keeps the file
    // open while reading and closes it afterwards; the reader never closes it.
    TextFileReader(pc::DosFiles& files, pc::FileHandle handle);
    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;

    // Each read fails with "Input past end of file" when no data is left.
    std::string ReadLine();
    float ReadNumber();
    std::string ReadText();
    // True when only the physical end, or a Ctrl-Z, lies ahead (NUL bytes are no data).
    bool AtEndOfData();

  private:
    static constexpr int kEnd = -1;
    static constexpr std::size_t kBlockBytes = 4096;

    int Peek();
    int Next();
    // The end of an item: a comma, or a CR with the LF after it.
    void SkipItemEnd();
    void SkipSpaces();
    void FailIfAtEnd();
    std::string QuotedText();
    std::string UnquotedText();

    pc::DosFiles& files_;
    pc::FileHandle handle_;
    std::array<std::uint8_t, kBlockBytes> block_{};
    std::size_t blockBytes_ = 0;
    std::size_t next_ = 0;
    bool ended_ = false;  // the physical end or a Ctrl-Z was met: nothing more is read
};

}  // namespace mkv::data
