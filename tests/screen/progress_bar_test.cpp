#include "screen/progress_bar.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/article_decoder.h"
#include "host/scripted/scripted_host.h"
#include "kit/text/article_encoder.h"
#include "support/memory_streams.h"

namespace mkv::screen {
namespace {

class ProgressBarTest : public ::testing::Test {
  public:
    ProgressBarTest() : machine(host), text(machine) {
        text.SetTextMode();
        text.SetColor(0, 1);
        text.ClearScreen();
    }
    pc::TextCell Cell(int column) { return pc::CellAt(machine.Video().Shown(), 30, column); }
    // The last column that holds a bar block, 19 when none does.
    int BarEnd() {
        int column = 19;
        while (column < 80 && Cell(column + 1) == pc::TextCell{178, 0x74}) ++column;
        return column;
    }

    host::ScriptedHost host;
    pc::Machine machine;
    TextScreen text;
};

TEST_F(ProgressBarTest, EndColumnFollowsThePercentage) {
    struct Case {
        std::int32_t count, length;
        int want;
    };
    const Case cases[] = {
        {0, 1000, 20},
        {250, 1000, 29},
        {500, 1000, 39},
        {750, 1000, 49},
        {990, 1000, 58},
        {1000, 1000, 58},     // 100 % keeps the track's frame
        {128, 20971520, 20},  // the budget's largest article: k x 100 still fits 32 bits
        {20971520, 20971520, 58},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.count << " of " << c.length);
        EXPECT_EQ(ProgressBarEnd(c.count, c.length), c.want);
    }
}

TEST_F(ProgressBarTest, DrawsBlocksInRedOnGreyAndNothingPastTheEnd) {
    UpdateProgressBar(text, 896, 1000);
    EXPECT_EQ(Cell(19), (pc::TextCell{' ', 0x10}));
    EXPECT_EQ(BarEnd(), 54);
    EXPECT_EQ(Cell(55), (pc::TextCell{' ', 0x10}));
}

// Lengthening a bar that stands leaves the screen, the print position and the colour as the
// whole bar written again does.
TEST_F(ProgressBarTest, ExtendingTheBarEndsAsWritingItWhole) {
    UpdateProgressBar(text, 300, 1000);
    ExtendProgressBar(text, ProgressBarEnd(300, 1000), 700, 1000);
    const auto extended = machine.Video().Shown();
    const auto extendedPrint = machine.Video().Print();

    text.SetColor(0, 1);
    text.ClearScreen();
    UpdateProgressBar(text, 300, 1000);
    UpdateProgressBar(text, 700, 1000);
    EXPECT_EQ(extended, machine.Video().Shown());
    EXPECT_EQ(extendedPrint.row, machine.Video().Print().row);
    EXPECT_EQ(extendedPrint.column, machine.Video().Print().column);
    EXPECT_EQ(extendedPrint.attribute, machine.Video().Print().attribute);
}

// The decoder's updates, drawn as the reader draws them: a text of 1000 bytes moves the bar
// seven times, to 12, 25, 38, 51, 64, 76 and 89 %.
class BarOnScreen final : public data::DecodeProgress {
  public:
    explicit BarOnScreen(ProgressBarTest& test) : test_(test) {}
    void Update(std::int32_t decodedCount, std::int32_t decodedLength) override {
        UpdateProgressBar(test_.text, decodedCount, decodedLength);
        ends.push_back(test_.BarEnd());
    }
    std::vector<int> ends;

  private:
    ProgressBarTest& test_;
};

TEST_F(ProgressBarTest, ThousandByteArticleMovesTheBarSevenTimes) {
    for (const std::size_t size : {127u, 1000u}) {
        SCOPED_TRACE(size);
        text.ClearScreen();
        testing::MemorySource source(kit::EncodeArticle(std::vector<std::uint8_t>(size, 'm')));
        testing::MemorySink sink;
        BarOnScreen bar(*this);
        data::ArticleDecoder decoder;
        decoder.Open(source);
        decoder.Decode(sink, &bar);
        const std::vector<int> want =
            size == 127 ? std::vector<int>{} : std::vector<int>{24, 29, 34, 39, 44, 49, 54};
        EXPECT_EQ(bar.ends, want);
        EXPECT_EQ(BarEnd(), size == 127 ? 19 : 54);
    }
}

}  // namespace
}  // namespace mkv::screen
