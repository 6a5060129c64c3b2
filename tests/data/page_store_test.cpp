/*
 * Checks that a PageStore numbers its lines from 1, gives empty text for lines it does not hold,
 * and counts the bytes of its text plus a fixed cost per line. That count decides whether Store
 * succeeds or throws, so it is checked after cutting, filling and storing over.
 */
#include "data/page_store.h"

#include <gtest/gtest.h>

#include "pc/failure.h"

namespace mkv::data {
namespace {

TEST(PageStore, LinesAreOneBasedAndEmptyWhereNeverStored) {
    PageStore pages;
    pages.Store(1, "first");
    pages.Store(3, "third");
    EXPECT_EQ(pages.Line(0), "");
    EXPECT_EQ(pages.Line(1), "first");
    EXPECT_EQ(pages.Line(2), "");
    EXPECT_EQ(pages.Line(3), "third");
    EXPECT_EQ(pages.Line(4), "");
    pages.KeepFirst(1);
    EXPECT_EQ(pages.Line(3), "");
    // Only "first" with its 5 bytes is left; the lines cut off no longer cost anything.
    EXPECT_EQ(pages.UsedBytes(), kLineCostBytes + 5);
}

TEST(PageStore, TheBudgetCountsBytesAndLines) {
    PageStore pages;
    // One line of this length plus its own cost fills the budget exactly, so even an empty second
    // line is refused.
    const std::int64_t room = kPageStoreBudgetBytes - kLineCostBytes;
    pages.Store(1, std::string(static_cast<std::size_t>(room), 'x'));
    EXPECT_EQ(pages.UsedBytes(), kPageStoreBudgetBytes);
    EXPECT_THROW(pages.Store(2, ""), Failure);
    // Replacing a line frees what it held.
    pages.Store(1, "short");
    pages.Store(2, "fits now");
    EXPECT_EQ(pages.Line(2), "fits now");
    try {
        pages.Store(3, std::string(static_cast<std::size_t>(room), 'y'));
        FAIL();
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.Code(), FailureCode::OutOfStringSpace);
    }
    EXPECT_EQ(pages.Line(3), "");
}

// Lines stored again and again, over each other: each keeps its own text, and the bytes the
// store counts are those of the lines it holds now.
TEST(PageStore, LinesStoredOverAndOverKeepTheirText) {
    PageStore pages;
    std::int64_t held = 0;
    for (int round = 1; round <= 50; ++round) {
        for (std::int32_t line = 1; line <= 100; ++line) {
            pages.Store(line, std::string(static_cast<std::size_t>(line + round),
                                          static_cast<char>('a' + line % 26)));
        }
    }
    for (std::int32_t line = 1; line <= 100; ++line) {
        SCOPED_TRACE(line);
        EXPECT_EQ(pages.Line(line), std::string(static_cast<std::size_t>(line + 50),
                                                static_cast<char>('a' + line % 26)));
        held += kLineCostBytes + line + 50;
    }
    EXPECT_EQ(pages.UsedBytes(), held);
}

}  // namespace
}  // namespace mkv::data
