#pragma once
// The labels and insults built into the program, kept as the stored lines of a data block
// and read front to back by one cursor: the labels at the entry, the insults while loading.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace mkv::data {

// A tag that nothing uses, then the text, a list of items separated by commas, ending in its
// zero byte. The block ends with a line tagged kEndTag.
struct StoredLine {
    std::uint16_t tag;
    const char* text;
};

inline constexpr std::uint16_t kEndTag = 65535;

// The program's block: the two label rows, then the 48 insult lines.
std::span<const StoredLine> BuiltInBlock();

class BuiltInData {
  public:
    explicit BuiltInData(std::span<const StoredLine> block = BuiltInBlock());

    // The next item, the cursor moved past it: quoted, up to the closing quote or the end of
    // the line; unquoted, up to a comma or the end of the line, trailing spaces dropped. A
    // read past the last item is a program fault, reported as "Unprintable error".
    std::string ReadBuiltInItem();

  private:
    void SkipBlanks();
    std::string QuotedItem();
    std::string UnquotedItem();

    std::span<const StoredLine> block_;
    std::size_t line_ = 0;
    const char* at_;
};

}  // namespace mkv::data
