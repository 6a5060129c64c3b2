#pragma once
// Byte offsets of a file as an editor shows them: line and column, both from 1. A line ends
// at a LF, at a CR LF, or at a CR alone; each byte is a column, as code page 437 has one
// character a byte.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kit/common/diagnostic.h"

namespace mkv::kit {

class TextPlaces {
  public:
    TextPlaces(std::string file, std::string_view bytes);

    SourcePlace At(std::int64_t offset) const;
    const std::string& File() const { return file_; }
    // The offset where the line holding `offset` starts.
    std::int64_t LineStart(std::int64_t offset) const;

  private:
    std::string file_;
    std::vector<std::int64_t> lineStarts_;
};

}  // namespace mkv::kit
