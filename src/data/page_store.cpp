/*
 * Keeps each line as a start and length in one growing buffer. New text is appended at the end,
 * then Take points the line at it and charges the budget. Replaced lines leave dead bytes behind
 * until Compact copies the held ones together. Both the budget and Compact rely on usedBytes_
 * being the sum of the line lengths plus kLineCostBytes a line.
 */
#include "data/page_store.h"

#include "data/text_file_reader.h"
#include "pc/failure.h"

namespace mkv::data {

std::string_view PageStore::Line(std::int32_t number) const {
    if (number < 1 || static_cast<std::size_t>(number) > lines_.size())
        return {};
    const Place& place = lines_[static_cast<std::size_t>(number) - 1];
    return std::string_view(bytes_).substr(place.start, place.length);
}

void PageStore::Store(std::int32_t number, std::string_view text) {
    const std::size_t start = bytes_.size();
    bytes_.append(text);
    Take(number, start);
    Compact();
}

std::int32_t PageStore::StoreLines(TextFileReader& reader) {
    std::int32_t count = 0;
    do {
        ++count;
        const std::size_t start = bytes_.size();
        reader.ReadLine(bytes_);
        Take(count, start);
    } while (!reader.AtEndOfData());
    Compact();
    return count;
}

void PageStore::Take(std::int32_t number, std::size_t start) {
    const auto index = static_cast<std::size_t>(number) - 1;
    const std::size_t length = bytes_.size() - start;
    const std::int64_t newLines =
        index < lines_.size() ? 0 : static_cast<std::int64_t>(index + 1 - lines_.size());
    const std::int64_t oldBytes =
        index < lines_.size() ? static_cast<std::int64_t>(lines_[index].length) : 0;
    const std::int64_t used =
        usedBytes_ + newLines * kLineCostBytes - oldBytes + static_cast<std::int64_t>(length);
    if (used > kPageStoreBudgetBytes) {
        // Cuts the appended text off again, so a refused line leaves the store as it was.
        bytes_.resize(start);
        Fail(FailureCode::OutOfStringSpace);
    }
    if (newLines > 0)
        lines_.resize(index + 1);
    lines_[index] = {start, length};
    usedBytes_ = used;
}

void PageStore::KeepFirst(std::int32_t count) {
    const auto keep = static_cast<std::size_t>(count < 0 ? 0 : count);
    if (keep >= lines_.size())
        return;
    for (std::size_t i = keep; i < lines_.size(); ++i) {
        usedBytes_ -= kLineCostBytes + static_cast<std::int64_t>(lines_[i].length);
    }
    lines_.resize(keep);
    if (keep == 0)
        bytes_.clear();
    Compact();
}

void PageStore::Compact() {
    const auto held = static_cast<std::size_t>(usedBytes_) -
                      lines_.size() * static_cast<std::size_t>(kLineCostBytes);
    // With 10000 bytes held, a buffer of 24096 stays and one of 24097 is rebuilt, so small stores
    // are not copied at every change.
    if (bytes_.size() <= 2 * held + 4096)
        return;
    std::string kept;
    kept.reserve(held);
    for (Place& place : lines_) {
        const std::size_t start = kept.size();
        kept.append(bytes_, place.start, place.length);
        place.start = start;
    }
    bytes_ = std::move(kept);
}

}  // namespace mkv::data
