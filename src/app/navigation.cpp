/*
 * Works out the next section, entry or top line purely from its arguments: sections and entry
 * steps wrap around, while top lines stop at either end.
 */
#include "app/navigation.h"

#include <algorithm>

namespace mkv::app {

namespace {

bool Titled(const TitledEntries& titled, int entry) {
    return entry >= 1 && entry <= data::kEntriesPerSection &&
           titled[static_cast<std::size_t>(entry)];
}

}  // namespace

std::int16_t SectionLeft(std::int16_t section) {
    return static_cast<std::int16_t>(section - 1 < 1 ? data::kSections : section - 1);
}

std::int16_t SectionRight(std::int16_t section) {
    return static_cast<std::int16_t>(section + 1 > data::kSections ? 1 : section + 1);
}

// With titles at 1 to 4, entry 6 goes to 5 and then to 4; entry 1 is kept even when untitled.
std::int16_t EntryForSection(std::int16_t entry, const TitledEntries& titled) {
    while (!Titled(titled, entry) && entry > 1) --entry;
    return entry;
}

std::int16_t PreviousEntry(std::int16_t entry, const TitledEntries& titled) {
    if (--entry >= 1)
        return entry;
    for (entry = data::kEntriesPerSection; entry > 1 && !Titled(titled, entry); --entry) {
    }
    return entry;
}

std::int16_t NextEntry(std::int16_t entry, const TitledEntries& titled) {
    ++entry;
    // From 14 this tests 15, which Titled rejects, so the step wraps to 1.
    return Titled(titled, entry) ? entry : std::int16_t{1};
}

std::int32_t ClampTopLine(std::int32_t topLine, std::int32_t lineCount) {
    // With 100 lines, 90 becomes 81; with 10 lines the result is negative and is raised to 1.
    if (topLine + kPageStep > lineCount)
        topLine = lineCount - kPageStep;
    return std::max(topLine, 1);
}

std::int32_t LineUp(std::int32_t topLine, std::int32_t lines) {
    return std::max(topLine - lines, 1);
}

}  // namespace mkv::app
