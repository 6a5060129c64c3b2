#include "data/page_store.h"

#include "pc/failure.h"

namespace mkv::data {

const std::string& PageStore::Line(std::int32_t number) const {
    static const std::string kEmpty;
    if (number < 1 || static_cast<std::size_t>(number) > lines_.size())
        return kEmpty;
    return lines_[static_cast<std::size_t>(number) - 1];
}

void PageStore::Store(std::int32_t number, std::string text) {
    const auto index = static_cast<std::size_t>(number) - 1;
    const std::int64_t newLines =
        index < lines_.size() ? 0 : static_cast<std::int64_t>(index + 1 - lines_.size());
    const std::int64_t oldBytes =
        index < lines_.size() ? static_cast<std::int64_t>(lines_[index].size()) : 0;
    const std::int64_t used =
        usedBytes_ + newLines * kLineCostBytes - oldBytes + static_cast<std::int64_t>(text.size());
    if (used > kPageStoreBudgetBytes)
        Fail(FailureCode::OutOfStringSpace);
    if (newLines > 0)
        lines_.resize(index + 1);
    lines_[index] = std::move(text);
    usedBytes_ = used;
}

void PageStore::KeepFirst(std::int32_t count) {
    const auto keep = static_cast<std::size_t>(count < 0 ? 0 : count);
    if (keep >= lines_.size())
        return;
    for (std::size_t i = keep; i < lines_.size(); ++i) {
        usedBytes_ -= kLineCostBytes + static_cast<std::int64_t>(lines_[i].size());
    }
    lines_.resize(keep);
}

}  // namespace mkv::data
