/*
 * Checks the arithmetic of moving about without a screen or a host: which section, entry or top
 * line follows from the present one. The functions take numbers and the table of titled entries
 * and return the new number, so the tests are plain tables and short sequences.
 */
#include "app/navigation.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace mkv::app {
namespace {

// Flags are indexed by the entry number itself, so slot 1 is entry 1 and slot 0 stays false.
TitledEntries Titles(std::initializer_list<int> entries) {
    TitledEntries titled{};
    for (int entry : entries) titled[static_cast<std::size_t>(entry)] = true;
    return titled;
}

TEST(Sections, LeftAndRightWrap) {
    EXPECT_EQ(SectionLeft(1), 4);
    EXPECT_EQ(SectionRight(4), 1);
    EXPECT_EQ(SectionLeft(0), 4);  // from no section
    EXPECT_EQ(SectionRight(0), 1);
    EXPECT_EQ(SectionLeft(3), 2);
    EXPECT_EQ(SectionRight(2), 3);
}

TEST(Entries, MovesWithinASection) {
    const auto five = Titles({1, 2, 3, 4, 5});
    const auto fourteen = Titles({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
    const auto gap = Titles({1, 2, 4});
    struct Case {
        const char* what;
        // The three entry functions share this signature, which lets one table drive them all.
        std::int16_t (*move)(std::int16_t, const TitledEntries&);
        std::int16_t from;
        TitledEntries titled;
        std::int16_t want;
    };
    // Next looks only at the following number: with titles at 1, 2 and 4, Down from 2 finds 3
    // untitled and goes to 1, not to 4. Previous just subtracts one, and looks for the last title
    // only when it starts from 1.
    const Case cases[] = {
        {"same number kept", EntryForSection, 3, five, 3},
        {"from 7 to a 3-entry section", EntryForSection, 7, Titles({1, 2, 3}), 3},
        {"to an empty section", EntryForSection, 7, Titles({}), 1},
        {"up from 1 with five", PreviousEntry, 1, five, 5},
        {"up from 1 with one", PreviousEntry, 1, Titles({1}), 1},
        {"up from 1 when empty", PreviousEntry, 1, Titles({}), 1},
        {"up without a title test", PreviousEntry, 4, Titles({1}), 3},
        {"down", NextEntry, 2, five, 3},
        {"down from the last wraps", NextEntry, 5, five, 1},
        {"down from 14 wraps", NextEntry, 14, fourteen, 1},
        {"down at a gap wraps", NextEntry, 2, gap, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.move(c.from, c.titled), c.want);
    }
}

TEST(Pages, PagingAHundredLineTextDownAndBackUp) {
    std::vector<std::int32_t> down, up;
    std::int32_t top = 1;
    for (int i = 0; i < 6; ++i) down.push_back(top = ClampTopLine(top + kPageStep, 100));
    // Continues from 81, so the stops differ from those on the way down; 5 - 19 would fall below 1
    // and gives 1.
    for (int i = 0; i < 6; ++i) up.push_back(top = LineUp(top, kPageStep));
    EXPECT_EQ(down, (std::vector<std::int32_t>{20, 39, 58, 77, 81, 81}));
    EXPECT_EQ(up, (std::vector<std::int32_t>{62, 43, 24, 5, 1, 1}));
}

TEST(Pages, ClampKeepsTheLastPageAndShortTextsAtLineOne) {
    EXPECT_EQ(ClampTopLine(82, 100), 81);  // one line down on the last page
    EXPECT_EQ(LineUp(1, 1), 1);
    for (std::int32_t top : {1, 2, 20}) EXPECT_EQ(ClampTopLine(top, 15), 1);
    EXPECT_EQ(ClampTopLine(2, 20), 1);
    // The highest top line is the line count less 19, but at least 1: 20 lines give 1, and 21 give
    // 2.
    EXPECT_EQ(ClampTopLine(2, 21), 2);
}

}  // namespace
}  // namespace mkv::app
