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
    EXPECT_EQ(pages.UsedBytes(), kLineCostBytes + 5);
}

TEST(PageStore, TheBudgetCountsBytesAndLines) {
    PageStore pages;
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

}  // namespace
}  // namespace mkv::data
