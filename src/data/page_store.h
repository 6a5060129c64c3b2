#pragma once
// The lines of the article being read, 1-based. The DOS reader held 2000; this store holds an
// article of any number of lines within a memory budget, and refuses the line that would
// outgrow it with "Out of string space".

#include <cstdint>
#include <string>
#include <vector>

namespace mkv::data {

// The budget: the bytes of the lines plus a fixed cost for each line, the size of its string.
// 20 MiB also keeps the progress bar's k x 100 inside 32 bits for any article that fits.
inline constexpr std::int64_t kPageStoreBudgetBytes = std::int64_t{20} * 1024 * 1024;
inline constexpr std::int64_t kLineCostBytes = sizeof(std::string);

class PageStore {
  public:
    // Empty text for a line never stored.
    const std::string& Line(std::int32_t number) const;
    // Line `number` (1 or more) takes the text; lines skipped on the way become empty.
    void Store(std::int32_t number, std::string text);
    // Every line after `count` empty again.
    void KeepFirst(std::int32_t count);
    std::int64_t UsedBytes() const { return usedBytes_; }

  private:
    std::vector<std::string> lines_;  // line 1 first
    std::int64_t usedBytes_ = 0;
};

}  // namespace mkv::data
