// murkvale-kit pack and unpack, run as a user runs them.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "kit_run.h"
#include "pc/cp437.h"
#include "support/temp_dir.h"

namespace {

using mkv::testing::Contents;
using mkv::testing::RunKit;
using mkv::testing::TempDir;

// The length is given because the bytes hold zeros; made from the literal alone, the string would
// end after its first byte.
const std::string kWorkedExample(
    "\x04\x00\x00\x00\x06\x00\x00\x00\x60\x14\x03\x80\x90\x1A\x05\x81\x12\xC9\x6C\x2A\x1C\x80", 22);

TEST(KitUnpack, WorkedExampleIsHiCrLf) {
    TempDir dir;
    dir.Write("HI.ART", kWorkedExample);
    ASSERT_EQ(RunKit("unpack HI.ART hi.txt"), 0);
    EXPECT_EQ(Contents("hi.txt"), "HI\r\n");
    ASSERT_EQ(RunKit("unpack --utf8 HI.ART hi.utf8"), 0);
    EXPECT_EQ(Contents("hi.utf8"), "HI\n");
}

// Characters the kit's text takes, the glyphs of the control range included.
std::string RandomText(std::mt19937& random, int distinct) {
    // A text draws on the first distinct pieces only, so distinct must lie between 1 and 16, the
    // size of this table. With 1 the text is nothing but the letter a.
    const char* pieces[] = {"a",      "b",      "e",      " ", "\n", "\t", "\u00E9", "\u2591",
                            "\u263A", "\u25A0", "\u00A0", "Z", ",",  "\"", "\u03B1", "\u2302"};
    std::uniform_int_distribution<int> pick(0, distinct - 1);
    std::string text;
    // At least one piece, since pack refuses an empty text. The length counts pieces, not bytes:
    // several take two or three bytes in UTF-8.
    const int length = std::uniform_int_distribution<int>(1, 20000)(random);
    for (int i = 0; i < length; ++i) text += pieces[pick(random)];
    return text;
}

TEST(KitPackUnpack, RandomTextsComeBackWhole) {
    TempDir dir;
    // The fixed seed repeats the same texts on every run with the same standard library, so a
    // failing round can be run again.
    std::mt19937 random(11);
    for (int round = 0; round < 12; ++round) {
        // Round 0 uses one distinct piece and round 11 twelve, so the code trees go from the
        // smallest to fairly wide ones.
        const std::string text = RandomText(random, 1 + round % 16);
        SCOPED_TRACE(round);
        dir.Write("in.txt", text);
        ASSERT_EQ(RunKit("pack in.txt ART"), 0) << Contents("stderr.txt");
        ASSERT_EQ(RunKit("unpack --utf8 ART out.txt"), 0) << Contents("stderr.txt");
        EXPECT_EQ(Contents("out.txt"), text);
    }
}

TEST(KitPackUnpack, DosBytesHaveCrLfAndAnEndMarkWhereTheLengthNeedsOne) {
    TempDir dir;
    struct Case {
        std::string text;
        std::string want;
    };
    // The length that decides is the one in DOS bytes: 24 letters and CR LF make 26, and the end
    // mark makes 27. The last case comes to 6656, which low byte first is 0 and then 26; it too
    // gets one byte more.
    const Case cases[] = {
        {"x", "x"},
        {"one\ntwo\n", "one\r\ntwo\r\n"},
        {"\u25A0\u00FC", "\xFE\x81"},
        // 26 bytes would make the file start with a Ctrl-Z: one more, where the reader stops.
        {std::string(24, 'a') + "\n", std::string(24, 'a') + "\r\n\x1A"},
        {std::string(6654, 'b') + "\n", std::string(6654, 'b') + "\r\n\x1A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 30));
        dir.Write("in.txt", c.text);
        ASSERT_EQ(RunKit("pack in.txt ART"), 0) << Contents("stderr.txt");
        ASSERT_EQ(RunKit("unpack ART out.dos"), 0);
        EXPECT_EQ(Contents("out.dos"), c.want);
        // The article's first byte is the low byte of its length, which must not be 26.
        EXPECT_NE(Contents("ART")[0], '\x1A');
        ASSERT_EQ(RunKit("unpack --utf8 ART out.txt"), 0);
        // With --utf8 the end mark is dropped and CR LF becomes a line feed again, so the text is
        // just what went in.
        EXPECT_EQ(Contents("out.txt"), c.text);
    }
}

TEST(KitPackUnpack, EveryByteATextCanHoldComesBack) {
    // Bytes 1 to 255 as their glyphs, but for the line ends and Ctrl-Z; tab as itself.
    std::string text;
    // Grows in step with text, so that one loop gives both the input and the DOS bytes expected of
    // it.
    std::string dos;
    for (int byte = 1; byte < 256; ++byte) {
        // These three would read as a line end or the end of the data, so pack takes no character
        // that stands for them.
        if (byte == 10 || byte == 13 || byte == 26)
            continue;
        // Unpacking gives byte 9 back as a tab, not as its glyph, so the text has to hold a tab
        // for the last comparison to succeed.
        if (byte == '\t') {
            text += '\t';
        } else {
            mkv::pc::AppendUtf8(text, mkv::pc::Cp437ToUnicode(static_cast<std::uint8_t>(byte)));
        }
        dos += static_cast<char>(byte);
    }
    text += "\n";
    // The 252 bytes and this CR LF make a length of 254, so no end mark is added.
    dos += "\r\n";
    TempDir dir;
    dir.Write("in.txt", text);
    ASSERT_EQ(RunKit("pack in.txt ART"), 0) << Contents("stderr.txt");
    ASSERT_EQ(RunKit("unpack ART out.dos"), 0);
    EXPECT_EQ(Contents("out.dos"), dos);
    ASSERT_EQ(RunKit("unpack --utf8 ART out.txt"), 0);
    EXPECT_EQ(Contents("out.txt"), text);
}

TEST(KitPackUnpack, BadInputAndUsageGetClearErrors) {
    TempDir dir;
    // The euro sign follows the five characters of "line " on the second line, which is the 2:6 in
    // the message.
    dir.Write("euro.txt", "fine\nline \u20AC\n");
    dir.Write("empty.txt", "");
    dir.Write("BAD.ART", std::string("\x05\x00\x00\x00\x00\x00\x00\x00", 8));
    // Too long for the reader, and its tree malformed: the reader refuses it on the length
    // before it looks at the tree.
    dir.Write("HUGE.ART", std::string("\xFF\xFF\xFF\x7F\x00\x00\x00\x00", 8));
    struct Case {
        std::string arguments;
        int status;
        std::string message;
    };
    // Failures over the input give status 1 and a message naming the cause; wrong arguments give 2
    // and point to --help. Only a part of each message is compared.
    const Case cases[] = {
        {"pack euro.txt ART", 1, "euro.txt:2:6: error: U+20AC"},
        {"pack empty.txt ART", 1, "empty"},
        {"pack missing.txt ART", 1, "missing.txt: error: cannot be read: No such file"},
        {"unpack BAD.ART out", 1,
         "BAD.ART: error: its code tree is malformed: the reader fails with \"Unprintable "
         "error\" (255)"},
        {"unpack HUGE.ART out", 1, "\"Out of string space\" (14)"},
        {"unpack MISSING.ART out", 1, "MISSING.ART"},
        {"pack only-one", 2, "--help"},
        {"unpack", 2, "--help"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        EXPECT_EQ(RunKit(c.arguments), c.status);
        EXPECT_NE(Contents("stderr.txt").find(c.message), std::string::npos)
            << Contents("stderr.txt");
    }
    // Three of the cases name ART as their output, and a pack that fails must not leave even an
    // empty file there.
    EXPECT_FALSE(std::filesystem::exists("ART"));
}

TEST(KitPackUnpack, ACutOffArticleUnpacksWithAWarning) {
    TempDir dir;
    dir.Write("in.txt", std::string(3000, 'a') + "the end of it\n");
    ASSERT_EQ(RunKit("pack in.txt ART"), 0) << Contents("stderr.txt");
    std::string article = Contents("ART");
    // Only the end is cut off. The length in front still counts all 3015 bytes, 3000 letters, 13
    // characters and CR LF, so the decoder runs out of data before it has them all.
    article.resize(article.size() - 10);
    dir.Write("ART", article);
    // The cut is a warning and not an error, so what could be decoded is still written and the
    // status is 0.
    EXPECT_EQ(RunKit("unpack ART out.txt"), 0);
    EXPECT_NE(
        Contents("stderr.txt").find("ART: warning: its text runs on past the end of the file"),
        std::string::npos)
        << Contents("stderr.txt");
}

TEST(KitPackUnpack, PackWarnsOfWhatTheReadersPageShowsWrongly) {
    TempDir dir;
    std::string lines = "fine\n" + std::string(66, 'w') + "\n\tindented\n";
    dir.Write("wide.txt", lines);
    std::string many;
    // At 32 bytes a line the lines alone cost 20480000, still within 20971520. One character each
    // brings that to 21120000, which is over.
    for (int line = 0; line < 640000; ++line) many += "x\n";
    dir.Write("many.txt", many);
    EXPECT_EQ(RunKit("pack wide.txt ART"), 0);
    // The whole output is compared, so the plain first line must raise no warning. Column 66 is
    // the first one past the 65 that fit.
    EXPECT_EQ(Contents("stderr.txt"),
              "wide.txt:2:66: warning: the line is 66 characters wide; the reader's page holds 65, "
              "and the rest runs over its frame\n"
              "wide.txt:3:1: warning: a tab shows as the glyph \u25CB of byte 9, not as blanks\n");
    // 640000 lines of one character: under 2 MB of text, over the budget with each line's cost.
    EXPECT_EQ(RunKit("pack many.txt ART"), 0);
    EXPECT_NE(Contents("stderr.txt")
                  .find("many.txt: warning: its text is over the reader's page "
                        "store of 20971520 bytes, where every line costs 32"),
              std::string::npos)
        << Contents("stderr.txt");
}

}  // namespace
