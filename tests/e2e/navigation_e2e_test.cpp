#include <gtest/gtest.h>

#include <string>

#include "data/article_encoder.h"
#include "data/built_in_tables.h"
#include "e2e/pty_terminal.h"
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

std::string Row(const PtyTerminal& reader, int row) { return reader.Rows()[row - 1]; }

// An issue of one article of numbered lines, on the reader's usual screen map.
void WriteArticleIssue(const TempDir& dir, int lines) {
    WriteCatalogue(dir, {{{{.title = "Numbers", .target = "STORY.ART", .summary = "Counted"}},
                          {},
                          {},
                          {}}});
    WriteStandardMap(dir);
    std::string text;
    for (int line = 1; line <= lines; ++line) text += "Line " + std::to_string(line) + "\r\n";
    const auto packed = data::EncodeArticle(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    dir.Write("STORY.ART", std::string(packed.begin(), packed.end()));
}

bool PastSetUp(PtyTerminal& reader) {
    if (!reader.WaitForText("Mouse Driver")) return false;
    reader.Send("x");
    return MarkedSection(reader, 1);
}

TEST(BrowsingEndToEnd, SectionsByKeyAndByClickThenEscTwiceEnds) {
    TempDir dir;
    WriteArticleIssue(dir, 30);
    PtyTerminal reader({.directory = dir.Path()});
    ASSERT_TRUE(PastSetUp(reader));
    reader.Send(kRight);
    ASSERT_TRUE(MarkedSection(reader, 2));
    reader.Click(60, 47);  // the fourth button
    ASSERT_TRUE(MarkedSection(reader, 4));
    reader.Send("\x1b");
    ASSERT_TRUE(reader.WaitUntil([&] { return !Marked(reader, 4); }));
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
    reader.Send(kRight);
    ASSERT_TRUE(MarkedSection(reader, 2));
    reader.Send("\x1b");
    ASSERT_TRUE(reader.WaitUntil([&] { return !Marked(reader, 2); }));
    ASSERT_TRUE(reader.SendUntilExit("\x1b"));
    EXPECT_EQ(reader.ExitCode(), 0);
    EXPECT_FALSE(reader.ScreenContains("Mouse Driver not present"));
}

TEST(ReadingEndToEnd, OpenPageDownAndUpAndBackToTheSection) {
    TempDir dir;
    WriteArticleIssue(dir, 100);
    PtyTerminal reader({.directory = dir.Path()});
    ASSERT_TRUE(PastSetUp(reader));
    reader.Send("\r");
    ASSERT_TRUE(reader.WaitUntil([&] { return Row(reader, 23).find("Line 1 ") != std::string::npos; }));
    EXPECT_NE(Row(reader, 47).find("Numbers"), std::string::npos);
    reader.Send(kPageDown);
    ASSERT_TRUE(reader.WaitUntil([&] { return Row(reader, 23).find("Line 20 ") != std::string::npos; }));
    reader.Send(kPageUp);
    ASSERT_TRUE(reader.WaitUntil([&] { return Row(reader, 23).find("Line 1 ") != std::string::npos; }));
    reader.Send("\x1b");
    ASSERT_TRUE(MarkedSection(reader, 1));
    EXPECT_NE(Row(reader, 17).find("Numbers"), std::string::npos);
    EXPECT_EQ(reader.ColoursAt(18, 17).background, kAnsiRed);
    reader.Send("\x1b");
    ASSERT_TRUE(reader.WaitUntil([&] { return !Marked(reader, 1); }));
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
    reader.Send("\x1b");
    ASSERT_TRUE(reader.WaitUntil([&] { return !Marked(reader, 1); }));
    ASSERT_TRUE(reader.SendUntilExit("\x1b"));
}

}  // namespace
}  // namespace mkv::testing
