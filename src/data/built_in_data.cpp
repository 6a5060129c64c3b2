/*
 * Walks a block of stored lines with a line index and a text pointer, cutting out one item a call
 * and moving to the next line once a text is used up.
 */
#include "data/built_in_data.h"

#include "pc/failure.h"

namespace mkv::data {

BuiltInData::BuiltInData(std::span<const StoredLine> block)
    : block_(block), at_(block.front().text) {}

void BuiltInData::SkipBlanks() {
    while (*at_ == ' ' || *at_ == '\t' || *at_ == '\n') ++at_;
}

std::string BuiltInData::QuotedItem() {
    const char* start = ++at_;
    while (*at_ != '"' && *at_ != '\0') ++at_;
    std::string item(start, at_);
    if (*at_ == '"')
        ++at_;
    return item;
}

std::string BuiltInData::UnquotedItem() {
    const char* start = at_;
    while (*at_ != ',' && *at_ != '\0') ++at_;
    std::string item(start, at_);
    // For an item of nothing but spaces the search gives npos, and npos + 1 wraps to 0, so the
    // whole item is erased.
    item.erase(item.find_last_not_of(' ') + 1);
    return item;
}

std::string BuiltInData::ReadBuiltInItem() {
    // Finishing the last text already moves the cursor onto the end line, so only a further read
    // fails.
    if (block_[line_].tag == kEndTag)
        Fail(FailureCode::UnprintableError);
    SkipBlanks();
    std::string item = *at_ == '"' ? QuotedItem() : UnquotedItem();
    SkipBlanks();
    if (*at_ == ',') {
        ++at_;
    } else if (*at_ == '\0') {
        at_ = block_[++line_].text;
    }
    return item;
}

}  // namespace mkv::data
