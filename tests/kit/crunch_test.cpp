/*
 * Pictures written as art text are encoded into the crunched stream, which is then tested in two
 * ways. The round trip draws the stream with the screen renderer and compares all fifty rows,
 * which shows that no cell is lost but not how the bytes were chosen. The byte tables pin that
 * choice: when a run is used, when a colour code is sent, where a row ends.
 */
#include "kit/art/crunch.h"

#include <gtest/gtest.h>

#include "art_fixture.h"
#include "host/scripted/scripted_host.h"
#include "kit/art/art_source.h"
#include "screen/picture_renderer.h"

namespace mkv::kit {
namespace {

using mkv::testing::ArtText;

// Fills the screen before a picture is drawn, so that a cell the stream should have skipped shows
// up as changed.
constexpr pc::TextCell kUntouched{'~', 0x5A};

Picture FromText(const std::string& text) {
    return ResolvePicture(ParseArtSource(text, "t"), nullptr);
}

// Source to stream to the screen: every drawn cell comes back, every other cell keeps the
// screen's.
void ExpectRoundTrip(const Picture& picture) {
    host::ScriptedHost host;
    pc::Machine machine(host);
    machine.Video().SetMode(pc::kModeColour80, 50);
    auto bytes = machine.Video().Memory(pc::kColourSegment);
    for (std::size_t at = 0; at < bytes.size(); at += 2) {
        bytes[at] = kUntouched.character;
        bytes[at + 1] = kUntouched.attribute;
    }
    const std::vector<std::uint8_t> object = ImageObject(picture);
    // The object opens with three words, width, depth and stream length; the renderer is given the
    // stream behind them, hence the six bytes.
    screen::DrawCrunchedImage(machine, object.data() + 6, picture.Destination());
    for (int row = 1; row <= 50; ++row) {
        for (int column = 1; column <= 80; ++column) {
            // Screen rows count from 1 and picture rows from 0: with topRow 7, screen row 8 is
            // picture row 1.
            const int pictureRow = row - picture.topRow;
            const bool inside =
                pictureRow >= 0 && pictureRow < picture.depth && column <= picture.width;
            const auto want = inside ? picture.At(pictureRow, column - 1) : std::nullopt;
            EXPECT_EQ(pc::CellAt(machine.Video().Shown(), row, column), want.value_or(kUntouched))
                << picture.name << " row " << row << " column " << column;
        }
    }
}

TEST(CrunchTest, EveryPictureSourceComesBackFromItsStream) {
    for (const auto& name : mkv::testing::ArtSources()) {
        SCOPED_TRACE(name);
        ExpectRoundTrip(LoadPicture(mkv::testing::ArtDir() / name));
    }
}

// In the first row the colour changes after nine cells, two cells into the x's, so their run has
// to be split there.
TEST(CrunchTest, RowsOfEveryKindComeBack) {
    // Control glyphs, blanks, a long run, a row ending early, an empty row, shading, blink.
    ExpectRoundTrip(FromText(
        ArtText({"▲▼ x   " + std::string(73, 'x'), "ab", "", "   ░░░░", "blink"},
                {std::string(9, 'a') + std::string(71, 'b'), "ab" + std::string(78, '-'),
                 std::string(80, '-'), std::string(80, 'b'), "cacba" + std::string(75, 'c')},
                "a = 4 on 7\nb = 15 on 1\nc = 14 on 6 blink\n", "row 7\n")));
}

TEST(CrunchTest, ChoosesRunsAndColourCodes) {
    struct Case {
        const char* what;
        std::vector<std::string> glyphs, symbols;
        std::vector<std::uint8_t> want;
    };
    // A colour's number sets the foreground and 0x10 plus the number the background, so 15 on 1 is
    // 0x0F 0x11. A run's count byte is one less than its length: 0x1A 0x03 'a' is four cells, 0x19
    // 0x01 two blanks.
    const Case cases[] = {
        {"both colours before the first cell", {"x"}, {"a"}, {0x0F, 0x11, 'x', 0x18}},
        {"both colours even when black on black", {"x"}, {"k"}, {0x00, 0x10, 'x', 0x18}},
        {"four equal cells make a run", {"aaaa"}, {"aaaa"}, {0x0F, 0x11, 0x1A, 0x03, 'a', 0x18}},
        {"three stay cells", {"aaab"}, {"aaaa"}, {0x0F, 0x11, 'a', 'a', 'a', 'b', 0x18}},
        {"two blanks make a blank run", {"  x"}, {"aaa"}, {0x0F, 0x11, 0x19, 0x01, 'x', 0x18}},
        {"one blank stays a cell", {" x"}, {"aa"}, {0x0F, 0x11, ' ', 'x', 0x18}},
        {"a control glyph goes as a run of one", {"▲"}, {"a"}, {0x0F, 0x11, 0x1A, 0x00, 30, 0x18}},
        {"only the foreground changes", {"xy"}, {"ay"}, {0x0F, 0x11, 'x', 0x0E, 'y', 0x18}},
        {"only the background changes", {"xy"}, {"ab"}, {0x0F, 0x11, 'x', 0x14, 'y', 0x18}},
        {"equal glyphs in two colours are two runs",
         {"xxxxxxxx"},
         {"aaaayyyy"},
         {0x0F, 0x11, 0x1A, 0x03, 'x', 0x0E, 0x1A, 0x03, 'x', 0x18}},
        {"a row ends early before cells not drawn", {"xy"}, {"aa--"}, {0x0F, 0x11, 'x', 'y', 0x18}},
        {"colours carry over rows",
         {"x", "y"},
         {"a-", "aa"},
         {0x0F, 0x11, 'x', 0x18, 'y', ' ', 0x18}},
        {"blink toggles where it starts and where it ends",
         {"xyz"},
         {"aza"},
         {0x0F, 0x11, 'x', 0x1B, 'y', 0x1B, 'z', 0x18}},
        {"a first cell that blinks", {"x"}, {"z"}, {0x0F, 0x11, 0x1B, 'x', 0x18}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // b differs from a in the background alone, y in the foreground alone and z in blink
        // alone, so a case can bring about a single change.
        const std::string legend =
            "a = 15 on 1\nb = 15 on 4\ny = 14 on 1\nk = 0 on 0\nz = 15 on 1 blink\n";
        EXPECT_EQ(CrunchStream(FromText(ArtText(c.glyphs, c.symbols, legend))), c.want);
    }
}

TEST(CrunchTest, ObjectHasWidthDepthAndLengthWords) {
    const Picture picture = FromText(ArtText({"ab"}, {"aa"}, "a = 7 on 0\n"));
    // The words are low byte first, and the length of 5 counts both colour codes, both cells and
    // the 0x18 that ends the row.
    EXPECT_EQ(ImageObject(picture),
              (std::vector<std::uint8_t>{2, 0, 1, 0, 5, 0, 0x07, 0x10, 'a', 'b', 0x18}));
}

}  // namespace
}  // namespace mkv::kit
