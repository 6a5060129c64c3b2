/*
 * Checks the reader and the writer of the text form of pictures. One test follows a source through
 * to its cells, one feeds in faulty sources and looks for the message with its file, line and
 * column, and one formats the committed pictures and parses them again. ArtText supplies small
 * sources with a fixed layout, so the line numbers in the expected messages follow from it.
 */
#include "kit/art/art_source.h"

#include <gtest/gtest.h>

#include "art_fixture.h"
#include "kit/art/picture.h"
#include "kit/common/kit_error.h"

namespace mkv::kit {
namespace {

using mkv::testing::ArtText;

// A source that parses gives "no error", which contains none of the expected messages, so a fault
// let through fails the test.
std::string ParseError(const std::string& text) {
    try {
        ParseArtSource(text, "pic.art");
    } catch (const KitError& error) {
        return Describe(error);
    }
    return "no error";
}

TEST(ArtSourceTest, ReadsCellsColoursAndTheirSources) {
    // The empty line before "attributes" is the second glyph row, not a separator. Its cells are
    // therefore blanks, and the symbols ..rr decide which of them are drawn.
    const ArtSource source = ParseArtSource(
        "# A note.\npicture Pic\nsize 4 2\nrow 46  # under the centre\nover base.art\n\nlegend\n"
        "  r = 4 on 7  # red on light grey\n\nglyphs\n▲ x\n\nattributes\nrrr-\n..rr\n",
        "pic.art");
    EXPECT_EQ(source.notes, std::vector<std::string>{"# A note."});
    EXPECT_EQ(source.name, "Pic");
    EXPECT_EQ(source.topRow, 46);
    EXPECT_EQ(source.over, "base.art");
    // Colour 4 on 7 packs into 0x74, background in the high digit, and ▲ is character 30 of code
    // page 437.
    EXPECT_EQ(source.At(0, 0), (SourceCell{CellSource::Drawn, {30, 0x74}}));
    EXPECT_EQ(source.At(0, 1), (SourceCell{CellSource::Drawn, {' ', 0x74}}));
    EXPECT_EQ(source.At(0, 3).source, CellSource::Kept);
    EXPECT_EQ(source.At(1, 0).source, CellSource::Under);
    EXPECT_EQ(source.At(1, 3), (SourceCell{CellSource::Drawn, {' ', 0x74}}));  // a short line
}

TEST(ArtSourceTest, RefusesWhatItCannotUseWithFileAndLine) {
    const std::string legend = "a = 15 on 1\n";
    struct Case {
        const char* what;
        std::string text;
        std::string want;
    };
    const Case cases[] = {
        {"no picture line", "size 2 1\nlegend\n",
         "pic.art:2:1: error: the header needs 'picture NAME'"},
        {"unknown header line", "picture P\ncolour 3\n",
         "pic.art:2:1: error: expected 'picture NAME'"},
        {"size out of range", "picture P\nsize 81 1\n",
         "pic.art:2:6: error: '81' is no number from 1 to 80"},
        {"past row 50", "picture P\nsize 80 10\nrow 45\nlegend\n", "runs past row 50"},
        {"bad legend line", ArtText({"x"}, {"a"}, "a = 15 / 1\n"),
         "pic.art:4:1: error: a legend line reads"},
        {"background above 7", ArtText({"x"}, {"a"}, "a = 15 on 9\n"),
         "pic.art:4:11: error: '9' is no number from 0 to 7"},
        {"reserved symbol", ArtText({"x"}, {"a"}, ". = 1 on 1\n"), "'.' and '-' are taken"},
        {"one colour, two symbols", ArtText({"x"}, {"a"}, "a = 1 on 1\nb = 1 on 1\n"),
         "pic.art:5:1: error: this colour already has a symbol"},
        {"symbol not in the legend", ArtText({"x"}, {"z"}, legend),
         "pic.art:8:1: error: this symbol"},
        {"no code page 437 glyph", ArtText({"€"}, {"a"}, legend),
         "pic.art:6:1: error: U+20AC '€' is no code"},
        {"glyph row too wide", ArtText({"xx"}, {"a"}, legend),
         "pic.art:6:2: error: this row is wider than the picture"},
        {"attribute row too short",
         "picture T\nsize 2 1\nlegend\na = 1 on 1\nglyphs\nx\nattributes\na\n",
         "pic.art:8:2: error: an attribute row holds one symbol for every column"},
        {"a cell after a '-'", ArtText({"x x"}, {"a-a"}, legend),
         "pic.art:8:3: error: a row can only end early"},
        {"a glyph on a '-' cell", ArtText({"xx"}, {"a-"}, legend),
         "pic.art:6:2: error: '.' and '-' cells hold a blank"},
        {"'.' without over", ArtText({""}, {"."}, legend), "'.' needs an 'over' picture"},
        {"grid cut short", "picture T\nsize 1 2\nlegend\na = 1 on 1\nglyphs\nx\nx\nattributes\na\n",
         "the grid ends before its last row"},
        {"bad hot-spot letter", ArtText({"x"}, {"a"}, legend) + "hotspots\n?\n",
         "a hot-spot row holds"},
    };
    // Only part of the message is compared, so its wording may go on after the part given.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NE(ParseError(c.text).find(c.want), std::string::npos) << ParseError(c.text);
    }
}

TEST(ArtSourceTest, FormattedSourcesReadBackTheSame) {
    for (const auto& name : mkv::testing::ArtSources()) {
        SCOPED_TRACE(name);
        const ArtSource source = LoadArtSource(mkv::testing::ArtDir() / name);
        // The parsed sources are compared, not the texts, so a committed file may be laid out
        // differently from what FormatArtSource writes.
        EXPECT_EQ(ParseArtSource(FormatArtSource(source), name), source);
    }
}

}  // namespace
}  // namespace mkv::kit
