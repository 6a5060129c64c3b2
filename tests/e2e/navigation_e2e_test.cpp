// Browsing, reading and insults as a person meets them: each key typed once and each click
// held as a hand holds it, each once the screen has answered the one before.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/built_in_tables.h"
#include "e2e/pty_terminal.h"
#include "e2e/reader_session.h"
#include "support/article_files.h"
#include "support/issue_fixture.h"
#include "support/temp_dir.h"

namespace mkv::testing {
namespace {

constexpr int kAnsiRed = 1;       // VGA 4
constexpr int kAnsiDarkGrey = 8;  // VGA 8
constexpr std::string_view kRight = "\x1b[C";
constexpr std::string_view kUp = "\x1b[A";
constexpr std::string_view kDown = "\x1b[B";
constexpr std::string_view kHome = "\x1b[H";
constexpr std::string_view kPageDown = "\x1b[6~";
constexpr std::string_view kPageUp = "\x1b[5~";

// The label of section `section` is the marked one: white on red.
bool Marked(const PtyTerminal& reader, int section) {
    return reader.ColoursAt(8 + 17 * (section - 1), 47).background == kAnsiRed;
}

std::string Row(const PtyTerminal& reader, int row) {
    return reader.Rows()[row - 1];
}

bool RowHas(const PtyTerminal& reader, int row, std::string_view text) {
    return Row(reader, row).find(text) != std::string::npos;
}

// An issue of one article of numbered lines and a second entry, on the reader's usual map.
void WriteArticleIssue(const TempDir& dir, int lines) {
    WriteCatalogue(
        dir,
        {{{{.title = "Numbers", .target = "STORY.ART", .summary = "Counted"}, {.title = "Second"}},
          {},
          {},
          {}}});
    WriteStandardMap(dir);
    dir.Write("STORY.ART", PackedArticle(NumberedLines(lines)));
}

TEST(BrowsingEndToEnd, SectionsByKeyAndByClickThenEscTwiceEnds) {
    TempDir dir;
    WriteArticleIssue(dir, 30);
    PtyTerminal reader({.directory = dir.Path()});
    ASSERT_TRUE(PastSetUp(reader));
    ASSERT_TRUE(Type(reader, kRight, [&] { return Marked(reader, 2); }));
    reader.Click(60, 47);  // the fourth button
    ASSERT_TRUE(reader.WaitUntil([&] { return Marked(reader, 4); }));
    ASSERT_TRUE(Type(reader, "\x1b", [&] { return !Marked(reader, 4); }));
    EXPECT_TRUE(RowHas(reader, 47, "Feature Stories"));
    ASSERT_TRUE(Type(reader, "\x1b", [&] { return reader.Exited(); }));
    ASSERT_TRUE(reader.WaitForExit());
    EXPECT_EQ(reader.ExitCode(), 0);
}

TEST(BrowsingEndToEnd, WithoutAMouseTheStatusSaysSoAndTheKeysWork) {
    TempDir dir;
    WriteArticleIssue(dir, 30);
    PtyTerminal reader({.directory = dir.Path(), .term = "ansi"});
    ASSERT_TRUE(reader.WaitForText("\u25A0 No Mouse Drive present"));
    EXPECT_FALSE(reader.MouseReporting());
    ASSERT_TRUE(PastSetUp(reader));
    ASSERT_TRUE(Type(reader, kRight, [&] { return Marked(reader, 2); }));
    ASSERT_TRUE(Type(reader, "\x1b", [&] { return !Marked(reader, 2); }));
    ASSERT_TRUE(Type(reader, "\x1b", [&] { return reader.Exited(); }));
    ASSERT_TRUE(reader.WaitForExit());
    EXPECT_EQ(reader.ExitCode(), 0);
    EXPECT_FALSE(reader.ScreenContains("Mouse Driver not present"));
}

TEST(ReadingEndToEnd, OpenPageDownAndUpAndBackToTheSection) {
    TempDir dir;
    WriteArticleIssue(dir, 100);
    PtyTerminal reader({.directory = dir.Path()});
    ASSERT_TRUE(PastSetUp(reader));
    // The whole reader: the first page and the captions in the bottom band.
    ASSERT_TRUE(Type(reader, "\r", [&] {
        return RowHas(reader, 23, "Line 1 ") && RowHas(reader, 47, "Numbers");
    }));
    ASSERT_TRUE(Type(reader, kPageDown, [&] { return RowHas(reader, 23, "Line 20 "); }));
    ASSERT_TRUE(Type(reader, kPageUp, [&] { return RowHas(reader, 23, "Line 1 "); }));
    ASSERT_TRUE(
        Type(reader, "\x1b", [&] { return Marked(reader, 1) && RowHas(reader, 17, "Numbers"); }));
    EXPECT_EQ(reader.ColoursAt(18, 17).background, kAnsiRed);
    ASSERT_TRUE(EscUntilEnded(reader));
    EXPECT_EQ(reader.ExitCode(), 0);
}

// What a PC shows while the article is read and decoded reaches the terminal, in order, even
// though the reader polls for nothing meanwhile.
TEST(ReadingEndToEnd, TheDecodingScreenAndBothPhasesAreSeenBeforeThePage) {
    TempDir dir;
    WriteArticleIssue(dir, 2000);
    PtyTerminal reader({.directory = dir.Path()});
    ASSERT_TRUE(PastSetUp(reader));
    ASSERT_TRUE(Type(reader, "\r", [&] { return RowHas(reader, 23, "Line 1 "); }));

    // The bytes the terminal received, played again one at a time: each sight's first moment.
    const auto phase = [](const VirtualTerminal& screen, int activeForeground) {
        return screen.Text(47, 8, 38) == " Data being loaded into memory." &&
               screen.Text(47, 42, 70) == "   Decryption process active." &&
               screen.ColoursAt(9, 47).foreground ==
                   (activeForeground == 1 ? kAnsiRed : kAnsiDarkGrey) &&
               screen.ColoursAt(45, 47).foreground ==
                   (activeForeground == 2 ? kAnsiRed : kAnsiDarkGrey);
    };
    const std::function<bool(const VirtualTerminal&)> sights[] = {
        [](const VirtualTerminal& screen) {
            return screen.Text(28, 22, 55) == "SEALWARD - MURKVALE Data Decryptor";
        },
        [&](const VirtualTerminal& screen) { return phase(screen, 1); },
        [&](const VirtualTerminal& screen) { return phase(screen, 2); },
        [](const VirtualTerminal& screen) { return screen.GlyphAt(25, 30) == U'\u2593'; },
        [](const VirtualTerminal& screen) { return screen.Text(23, 8, 14) == "Line 1 "; },
    };
    constexpr std::size_t kSights = std::size(sights);
    std::array<std::size_t, kSights> seenAt{};
    seenAt.fill(std::string::npos);
    VirtualTerminal replay(80, 50);
    const std::string& received = reader.Received();
    for (std::size_t at = 0; at < received.size(); ++at) {
        replay.Feed(received.substr(at, 1));
        for (std::size_t sight = 0; sight < kSights; ++sight) {
            if (seenAt[sight] == std::string::npos && sights[sight](replay))
                seenAt[sight] = at;
        }
    }
    const char* names[] = {"title", "phase 1", "phase 2", "bar", "page"};
    for (std::size_t sight = 0; sight + 1 < kSights; ++sight) {
        SCOPED_TRACE(names[sight]);
        ASSERT_NE(seenAt[sight], std::string::npos);
        EXPECT_LT(seenAt[sight], seenAt[sight + 1]) << "before " << names[sight + 1];
    }
    ASSERT_TRUE(EscUntilEnded(reader));
}

// The first 20 characters of the first insult a run shows.
std::string FirstInsultStart() {
    data::BuiltInData block;
    data::LabelTable labels;
    data::InsultTable insults;
    data::ReadLabels(block, labels);
    data::ReadInsults(block, insults);
    return insults.Line(1, 1).substr(0, 20);
}

TEST(InsultEndToEnd, AClickOnTheLogoSlidesAnInsultInAndTheNextClickPutsTheBarBack) {
    const std::string firstLine = FirstInsultStart();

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
    // Then it stands across the bar from column 7, and the bar is gone.
    ASSERT_TRUE(reader.WaitUntil([&] { return reader.Screen().Text(46, 7, 26) == firstLine; }));
    EXPECT_FALSE(RowHas(reader, 47, "Feature Stories"));
    reader.Click(40, 5);  // its press ends the insult at once
    ASSERT_TRUE(reader.WaitUntil([&] { return RowHas(reader, 47, "Info / Actions"); }));
    ASSERT_TRUE(Marked(reader, 1));
    Pause(reader, std::chrono::milliseconds(300));
    ASSERT_TRUE(EscUntilEnded(reader));
}

// An input that changes nothing leaves the reader waiting, and the input that follows a
// moment later is acted on, the first time.
TEST(InputEndToEnd, WhatFollowsAnInputThatChangedNothingIsActedOn) {
    using Act = std::function<void(PtyTerminal&)>;
    using Shows = std::function<bool(const PtyTerminal&)>;
    const auto key = [](std::string_view bytes) {
        return Act([bytes](PtyTerminal& reader) { reader.Send(bytes); });
    };
    const auto click = [](int column, int row) {
        return Act([=](PtyTerminal& reader) { reader.Click(column, row); });
    };
    const Act endTheInsult = [](PtyTerminal& reader) {
        reader.Click(40, 5);  // the logo: an insult slides in
        const std::string insult = FirstInsultStart();
        ASSERT_TRUE(reader.WaitUntil([&] { return reader.Screen().Text(46, 7, 26) == insult; }));
        reader.Click(40, 5);
        ASSERT_TRUE(reader.WaitUntil([&] { return RowHas(reader, 47, "Info / Actions"); }));
    };
    const Shows secondLine = [](const PtyTerminal& reader) {
        return RowHas(reader, 23, "Line 2 ");
    };
    const Shows secondEntry = [](const PtyTerminal& reader) {
        return reader.ColoursAt(18, 18).background == kAnsiRed;
    };
    struct Case {
        const char* what;
        bool inReader;
        Act first;  // changes nothing
        Act then;
        Shows answered;
    };
    const Case cases[] = {
        {"Up at line 1, then Down", true, key(kUp), key(kDown), secondLine},
        {"x in the reader, then Down", true, key("x"), key(kDown), secondLine},
        {"Tab in the reader, then Down", true, key("\t"), key(kDown), secondLine},
        {"Home in the reader, then Down", true, key(kHome), key(kDown), secondLine},
        {"page up by mouse at line 1, then Down", true, click(75, 25), key(kDown), secondLine},
        {"hot-spot 3 in the reader, then Down", true, click(45, 47), key(kDown), secondLine},
        {"x in the menu, then Down", false, key("x"), key(kDown), secondEntry},
        {"Tab in the menu, then Down", false, key("\t"), key(kDown), secondEntry},
        {"the chosen section's button, then Down", false, click(15, 47), key(kDown), secondEntry},
        {"an insult ended by a click, then a section button", false, endTheInsult, click(30, 47),
         [](const PtyTerminal& reader) { return Marked(reader, 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        WriteArticleIssue(dir, 100);
        PtyTerminal reader({.directory = dir.Path()});
        ASSERT_TRUE(PastSetUp(reader));
        if (c.inReader) {
            ASSERT_TRUE(Type(reader, "\r", [&] { return RowHas(reader, 47, "Numbers"); }));
        }
        c.first(reader);
        Pause(reader, std::chrono::milliseconds(300));
        ASSERT_FALSE(c.answered(reader));
        c.then(reader);
        EXPECT_TRUE(reader.WaitUntil([&] { return c.answered(reader); }, std::chrono::seconds(3)));
    }
}

}  // namespace
}  // namespace mkv::testing
