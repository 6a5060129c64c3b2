#pragma once
// The sequential reader of every text file the magazine reads: the catalogue, the screen map,
// an article's text and the decoder's scratch file. Its line-end, Ctrl-Z and item rules are
// part of those file formats, so a file that bends them is read differently, never rejected.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "pc/dos_files.h"

namespace mkv::data {

// One read as a checker sees it, to point an author at the place in the file; the reader
// itself watches nothing. Offsets count from where the reader started.
struct TextRead {
    enum class Kind : std::uint8_t { Line, Number, Text };
    Kind kind = Kind::Line;
    std::int64_t start = 0;  // the item's first byte, after the blanks the read skips
    std::int64_t end = 0;    // past the last byte the read took, its line end included
    std::string_view item;   // what the read gave; for a number, its text before conversion
};

class TextReadWatcher {
  public:
    virtual ~TextReadWatcher() = default;
    virtual void Read(const TextRead& read) = 0;
};

class TextFileReader {
  public:
    // Reads an open file from where it stands, a block at a time. The caller keeps the file
    // open while reading and closes it afterwards; the reader never closes it. A file read
    // whole goes faster in larger blocks.
    TextFileReader(pc::DosFiles& files, pc::FileHandle handle,
                   std::size_t blockBytes = kDefaultBlockBytes);
    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;

    // Each read fails with "Input past end of file" when no data is left.
    std::string ReadLine();
    // The line appended to `into`, which may hold other text before it.
    void ReadLine(std::string& into);
    float ReadNumber();
    std::string ReadText();
    // True when only the physical end, or a Ctrl-Z, lies ahead (NUL bytes are no data).
    bool AtEndOfData() { return Peek() == kEnd; }

    // Told of every read that gives an item; null for none.
    void Watch(TextReadWatcher* watcher) { watcher_ = watcher; }
    // The offset of the next byte not yet taken.
    std::int64_t Offset() const { return blockStart_ + static_cast<std::int64_t>(next_); }

    static constexpr std::size_t kDefaultBlockBytes = 4096;

  private:
    static constexpr int kEnd = -1;

    // The next byte of data, or kEnd. Within the block's plain bytes it is the byte itself.
    int Peek() { return plainEndKnown_ && next_ < plainEnd_ ? block_[next_] : PeekPastPlain(); }
    int PeekPastPlain();
    int Next();
    // Where the bytes that need no rule but the line end's stop: the block's next NUL or Ctrl-Z.
    std::size_t PlainEnd();
    // The end of an item: a comma, or a CR with the LF after it.
    void SkipItemEnd();
    void SkipSpaces();
    void FailIfAtEnd();
    std::string QuotedText();
    std::string UnquotedText();
    void Tell(TextRead::Kind kind, std::int64_t start, std::string_view item);

    pc::DosFiles& files_;
    pc::FileHandle handle_;
    std::span<std::uint8_t> block_;  // in blockStore_, which starts unfilled
    std::unique_ptr<std::uint8_t[]> blockStore_;
    std::size_t blockBytes_ = 0;
    std::size_t next_ = 0;
    std::size_t plainEnd_ = 0;
    bool plainEndKnown_ = false;
    std::int64_t blockStart_ = 0;  // the offset of the block's first byte
    bool ended_ = false;           // the physical end or a Ctrl-Z was met: nothing more is read
    TextReadWatcher* watcher_ = nullptr;
};

}  // namespace mkv::data
