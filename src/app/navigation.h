#pragma once
// The navigation rules as pure decisions: which section, entry and first line come next.

#include <array>
#include <cstdint>

#include "data/catalogue.h"

namespace mkv::app {

inline constexpr int kPageStep = 19;  // consecutive pages share a line

// Whether entries 1 to 14 of a section have a title; index 0 and 15 never do.
using TitledEntries = std::array<bool, data::kEntriesPerSection + 2>;

std::int16_t SectionLeft(std::int16_t section);   // 4 below 1
std::int16_t SectionRight(std::int16_t section);  // 1 above 4

// Keeps the number when the new section has it titled, else the nearest titled entry above.
std::int16_t EntryForSection(std::int16_t entry, const TitledEntries& titled);
// One up with no test of the title; from 1 to the last titled entry, 1 when there is none.
std::int16_t PreviousEntry(std::int16_t entry, const TitledEntries& titled);
// One down; to 1 at the first entry without a title.
std::int16_t NextEntry(std::int16_t entry, const TitledEntries& titled);

// The last page shows the last 20 lines; a text of fewer lines always starts at line 1.
std::int32_t ClampTopLine(std::int32_t topLine, std::int32_t lineCount);
std::int32_t LineUp(std::int32_t topLine, std::int32_t lines);  // never above line 1

}  // namespace mkv::app
