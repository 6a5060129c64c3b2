/*
 * Checks the item reader on a small hand-made block and on the built-in one, then the two tables
 * that are filled from it. A BuiltInData keeps a read position, so items come out in stored order
 * and the labels have to be taken before the insults. Reading on past the last item throws a
 * Failure, which ReadAll turns into a closing text entry, so one comparison covers both the items
 * and the way they end.
 */
#include "data/built_in_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/built_in_tables.h"
#include "pc/failure.h"

namespace mkv::data {
namespace {

std::vector<std::string> ReadAll(BuiltInData& data) {
    std::vector<std::string> items;
    try {
        // The exception is the only way out of this loop.
        for (;;) items.push_back(data.ReadBuiltInItem());
    } catch (const Failure& failure) {
        items.push_back("fail " + std::to_string(static_cast<int>(failure.Code())));
    }
    return items;
}

TEST(BuiltInData, ItemRules) {
    const StoredLine block[] = {
        {10, " \t\n\"a, b \" , plain  ,\"x\"y"},
        {11, "\"no closing quote ,still"},
        {12, "last  "},
        {kEndTag, "\x01"},
    };
    BuiltInData data(block);
    // Blanks, the tab and the newline before an item are skipped, and so are blanks after an
    // unquoted one, while those inside quotes stay. A closing quote ends its item even without a
    // comma, so "x"y gives two items.
    EXPECT_EQ(ReadAll(data),
              (std::vector<std::string>{"a, b ", "plain", "x", "y", "no closing quote ,still",
                                        "last", "fail 255"}));
}

TEST(BuiltInData, TheBlockHoldsFiftyQuotedLinesAndTheEndLine) {
    const auto block = BuiltInBlock();
    ASSERT_EQ(block.size(), 51U);
    for (std::size_t line = 0; line < 50; ++line) {
        EXPECT_EQ(block[line].tag, block[0].tag + line);
        EXPECT_EQ(block[line].text[0], '"') << line;
    }
    EXPECT_EQ(block[50].tag, kEndTag);
    EXPECT_EQ(std::string(block[50].text), "\x01");
    // Insult 10's first line (stored line 30) has lost its closing quote.
    const std::string insult10 = block[29].text;
    // The search starts at 1 to pass over the opening quote.
    EXPECT_EQ(insult10.find('"', 1), std::string::npos);

    BuiltInData data;
    // The extra one is the failure entry that ReadAll appends.
    EXPECT_EQ(ReadAll(data).size(), 56U + 1);
}

TEST(BuiltInData, LabelsThenInsultsFromOneCursor) {
    BuiltInData data;
    LabelTable labels;
    InsultTable insults;
    ReadLabels(data, labels);
    ReadInsults(data, insults);
    const std::array<std::array<std::string, 4>, 2> want = {{
        {"Feature Stories", "    Reviews    ", "     People    ", "Info / Actions "},
        {"   Next Page   ", " Previous Page ", "               ", "Return to Main "},
    }};
    EXPECT_EQ(labels.labels, want);
    EXPECT_EQ(insults.Line(2, 1),
              "Let me guess - it's the mouse's fault that you can't figure out ");
    EXPECT_EQ(insults.Line(4, 1),
              "Geez oh CRIMINEY; can't you figure out where to click the mouse ");
    EXPECT_EQ(insults.Line(9, 1),
              "Here is a good one - You just teleported from the Paleolithic Era");
    // Without its closing quote the item runs to the end of its stored line.
    EXPECT_EQ(insults.Line(10, 1), std::string(BuiltInBlock()[29].text + 1));
    EXPECT_EQ(insults.Line(16, 3), " ");
}

TEST(InsultTable, EveryInsultHasItsShape) {
    BuiltInData data;
    LabelTable labels;
    InsultTable insults;
    ReadLabels(data, labels);
    ReadInsults(data, insults);
    for (int insult = 1; insult <= kInsults; ++insult) {
        // Which lines carry text: 7, 14 and 15 the middle one, 8, 11 and 13 all three.
        std::string lines = "110";
        if (insult == 7 || insult == 14 || insult == 15)
            lines = "010";
        if (insult == 8 || insult == 11 || insult == 13)
            lines = "111";
        for (int line = 1; line <= kInsultLines; ++line) {
            const std::string& text = insults.Line(insult, line);
            SCOPED_TRACE("insult " + std::to_string(insult) + " line " + std::to_string(line));
            EXPECT_LE(text.size(), 68U);
            // Lines count from 1, the characters of the pattern from 0.
            if (lines[line - 1] == '1') {
                EXPECT_NE(text.find_first_not_of(' '), std::string::npos);
            } else {
                // A line without text holds one blank, not an empty string.
                EXPECT_EQ(text, " ");
            }
        }
    }
}

}  // namespace
}  // namespace mkv::data
