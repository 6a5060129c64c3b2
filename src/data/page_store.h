#pragma once
// The lines of the article being read, 1-based. The DOS reader held 2000; this store holds an
// article of any number of lines within a memory budget, and refuses the line that would
// outgrow it with "Out of string space". The lines' bytes lie one after another in one buffer,
// so that filling the store a line at a time asks for no memory per line.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mkv::data {

class TextFileReader;

// The budget: the bytes of the lines plus a fixed cost for each line, the size of a string.
// 20 MiB also keeps the progress bar's k x 100 inside 32 bits for any article that fits.
inline constexpr std::int64_t kPageStoreBudgetBytes = std::int64_t{20} * 1024 * 1024;
inline constexpr std::int64_t kLineCostBytes = sizeof(std::string);

class PageStore {
  public:
    // Empty text for a line never stored. Valid until the store next changes.
    std::string_view Line(std::int32_t number) const;
    // Line `number` (1 or more) takes the text; lines skipped on the way become empty.
    void Store(std::int32_t number, std::string_view text);
    // Lines 1, 2, ... read from the reader in turn, until its data ends (at least one: a reader
    // with no data left fails with "Input past end of file"); lines after the last read keep
    // what they held. Gives the number of lines read.
    std::int32_t StoreLines(TextFileReader& reader);
    // Every line after `count` empty again.
    void KeepFirst(std::int32_t count);
    std::int64_t UsedBytes() const { return usedBytes_; }

  private:
    struct Place {
        std::size_t start = 0;
        std::size_t length = 0;
    };
    // Makes line `number` the bytes from `start` to the buffer's end, within the budget.
    void Take(std::int32_t number, std::size_t start);
    // The bytes no line holds any more, given back once they outweigh the lines' own.
    void Compact();

    std::string bytes_;
    std::vector<Place> lines_;  // line 1 first
    std::int64_t usedBytes_ = 0;
};

}  // namespace mkv::data
