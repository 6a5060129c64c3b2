#pragma once
// A DOS text turned back into UTF-8 as the reader reads it: a CR (with the LF after it) ends a
// line and becomes LF, bytes 0 vanish, a Ctrl-Z ends the text, a LF that ends no line stays as
// its glyph. Fed block by block, so that no text needs to be held whole.

#include <cstdint>
#include <span>
#include <string>

namespace mkv::kit {

class ReaderTextToUtf8 {
  public:
    // Appends the UTF-8 form of the block to `out`.
    void Feed(std::span<const std::uint8_t> block, std::string& out);

  private:
    bool afterLf_ = false;  // a CR right after a kept LF stays in the line
    bool crEnded_ = false;  // the last byte was a CR that ended a line: a LF is taken with it
    bool ended_ = false;    // a Ctrl-Z was met
};

}  // namespace mkv::kit
