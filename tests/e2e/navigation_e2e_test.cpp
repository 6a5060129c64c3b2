#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/built_in_tables.h"
#include "e2e/pty_terminal.h"
#include "kit/text/article_encoder.h"
#include "support/issue_fixture.h"
#include "support/temp_dir.h"

namespace mkv::testing {
namespace {

constexpr int kAnsiRed = 1;  // VGA 4
constexpr std::string_view kRight = "\x1b[C";
constexpr std::string_view kPageDown = "\x1b[6~";
constexpr std::string_view kPageUp = "\x1b[5~";

// The label of section `section` is the marked one: white on red.
bool Marked(const PtyTerminal& reader, int section) {
    return reader.ColoursAt(8 + 17 * (section - 1), 47).background == kAnsiRed;
}

bool MarkedSection(PtyTerminal& reader, int section) {
    return reader.WaitUntil([&] { return Marked(reader, section); });
}

std::string Row(const PtyTerminal& reader, int row) {
    return reader.Rows()[row - 1];
}

bool RowHas(const PtyTerminal& reader, int row, std::string_view text) {
    return Row(reader, row).find(text) != std::string::npos;
}

// An issue of one article of numbered lines, on the reader's usual screen map.
void WriteArticleIssue(const TempDir& dir, int lines) {
    WriteCatalogue(
        dir, {{{{.title = "Numbers", .target = "STORY.ART", .summary = "Counted"}}, {}, {}, {}}});
    WriteStandardMap(dir);
    std::string text;
    for (int line = 1; line <= lines; ++line) text += "Line " + std::to_string(line) + "\r\n";
    const auto packed = kit::EncodeArticle(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    dir.Write("STORY.ART", std::string(packed.begin(), packed.end()));
}

bool PastSetUp(PtyTerminal& reader) {
    if (!reader.WaitForText("Mouse Driver"))
        return false;
    reader.Send("x");
    return MarkedSection(reader, 1);
}

TEST(BrowsingEndToEnd, SectionsByKeyAndByClickThenEscTwiceEnds) {
    TempDir dir;
    WriteArticleIssue(dir, 30);
    PtyTerminal reader({.directory = dir.Path()});
    ASSERT_TRUE(PastSetUp(reader));
    ASSERT_TRUE(SendUntil(reader, kRight, [&] { return Marked(reader, 2); }));
    reader.Click(60, 47);  // the fourth button
    ASSERT_TRUE(MarkedSection(reader, 4));
    ASSERT_TRUE(SendUntil(reader, "\x1b", [&] { return !Marked(reader, 4); }));
    EXPECT_NE(Row(reader, 47).find("Feature Stories"), std::string::npos);
    ASSERT_TRUE(reader.SendUntilExit("\x1b"));
    EXPECT_EQ(reader.ExitCode(), 0);
}

TEST(BrowsingEndToEnd, WithoutAMouseTheStatusSaysSoAndTheKeysWork) {
    TempDir dir;
    WriteArticleIssue(dir, 30);
    PtyTerminal reader({.directory = dir.Path(), .term = "ansi"});
    ASSERT_TRUE(reader.WaitForText("\u25A0 No Mouse Drive present"));
    EXPECT_FALSE(reader.MouseReporting());
    reader.Send("x");
    ASSERT_TRUE(MarkedSection(reader, 1));
    ASSERT_TRUE(SendUntil(reader, kRight, [&] { return Marked(reader, 2); }));
    ASSERT_TRUE(SendUntil(reader, "\x1b", [&] { return !Marked(reader, 2); }));
    ASSERT_TRUE(reader.SendUntilExit("\x1b"));
    EXPECT_EQ(reader.ExitCode(), 0);
    EXPECT_FALSE(reader.ScreenContains("Mouse Driver not present"));
}

TEST(ReadingEndToEnd, OpenPageDownAndUpAndBackToTheSection) {
    TempDir dir;
    WriteArticleIssue(dir, 100);
    PtyTerminal reader({.directory = dir.Path()});
    ASSERT_TRUE(PastSetUp(reader));
    // The whole reader: the first page and, sent after it, the captions in the bottom band.
    ASSERT_TRUE(SendUntil(reader, "\r", [&] {
        return RowHas(reader, 23, "Line 1 ") && RowHas(reader, 47, "Numbers");
    }));
    ASSERT_TRUE(SendUntil(reader, kPageDown, [&] { return RowHas(reader, 23, "Line 20 "); }));
    ASSERT_TRUE(SendUntil(reader, kPageUp, [&] { return RowHas(reader, 23, "Line 1 "); }));
    ASSERT_TRUE(SendUntil(reader, "\x1b",
                          [&] { return Marked(reader, 1) && RowHas(reader, 17, "Numbers"); }));
    EXPECT_EQ(reader.ColoursAt(18, 17).background, kAnsiRed);
    ASSERT_TRUE(SendUntil(reader, "\x1b", [&] { return !Marked(reader, 1); }));
    ASSERT_TRUE(reader.SendUntilExit("\x1b"));
    EXPECT_EQ(reader.ExitCode(), 0);
}

TEST(InsultEndToEnd, AClickOnTheLogoSlidesAnInsultInAndTheNextClickPutsTheBarBack) {
    data::BuiltInData block;
    data::LabelTable labels;
    data::InsultTable insults;
    data::ReadLabels(block, labels);
    data::ReadInsults(block, insults);
    const std::string firstLine = insults.Line(1, 1).substr(0, 20);

    TempDir dir;
    WriteArticleIssue(dir, 30);
    PtyTerminal reader({.directory = dir.Path()});
    ASSERT_TRUE(PastSetUp(reader));
    reader.Click(40, 5);
    // It slides: its first characters stand further right before they reach column 7.
    ASSERT_TRUE(reader.WaitUntil([&] {
        const auto at = Row(reader, 46).find(firstLine.substr(0, 5));
        return at != std::string::npos && at > 20;
    }));
    // Then it stands across the bar, which is gone.
    ASSERT_TRUE(reader.WaitUntil([&] {
        return Row(reader, 46).find(firstLine) != std::string::npos &&
               Row(reader, 47).find("Info / Actions") == std::string::npos;
    }));
    reader.Click(40, 5);
    ASSERT_TRUE(reader.WaitForText("Feature Stories"));
    ASSERT_TRUE(MarkedSection(reader, 1));
    ASSERT_TRUE(SendUntil(reader, "\x1b", [&] { return !Marked(reader, 1); }));
    ASSERT_TRUE(reader.SendUntilExit("\x1b"));
}

}  // namespace
}  // namespace mkv::testing
