/*
 * Runs the picture renderer on a scripted machine and compares the cells it wrote with an expected
 * map. The fixture fills the colour and monochrome buffers with one marker cell; a test builds a
 * picture object, draws it, and Changed collects each cell that no longer holds the marker. The
 * tests cover the codes of the crunched stream, cut or arbitrary streams, the choice of buffer by
 * video mode, and the two uncompressed forms.
 */
#include "screen/picture_renderer.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <utility>
#include <vector>

#include "host/scripted/scripted_host.h"

namespace mkv::screen {
namespace {

// A drawn cell equal to this one would go unnoticed, so no expected picture may contain it.
constexpr pc::TextCell kUntouched{'~', 0x5A};

// A picture object as the renderer sees it: the three header words, then the data.
std::vector<std::uint8_t> Object(const std::vector<std::uint8_t>& data, int width, int depth,
                                 std::size_t length) {
    // The header words are little-endian: a length of 300 is stored as 2Ch 01h. Width and depth
    // get only their low byte, so they must stay below 256. The draw calls receive a pointer to
    // the data, and the header lies in the six bytes before it.
    std::vector<std::uint8_t> object(6 + data.size());
    object[0] = static_cast<std::uint8_t>(width);
    object[2] = static_cast<std::uint8_t>(depth);
    object[4] = static_cast<std::uint8_t>(length & 0xFF);
    object[5] = static_cast<std::uint8_t>(length >> 8);
    std::copy(data.begin(), data.end(), object.begin() + 6);
    return object;
}

using Cells = std::map<std::pair<int, int>, pc::TextCell>;  // (row, column) -> cell

class PictureRendererTest : public ::testing::Test {
  protected:
    PictureRendererTest() : machine(host) {
        // The buffers are filled after the mode is set, so that whatever Changed finds comes from
        // the drawing.
        machine.Video().SetMode(pc::kModeColour80, 50);
        Fill(machine.Video().Memory(pc::kColourSegment));
        Fill(machine.Video().Memory(pc::kMonoSegment));
    }

    // The span must have an even length, as bytes are written in pairs.
    static void Fill(std::span<std::uint8_t> bytes) {
        for (std::size_t at = 0; at < bytes.size(); at += 2) {
            bytes[at] = kUntouched.character;
            bytes[at + 1] = kUntouched.attribute;
        }
    }

    // Every cell of a buffer that no longer holds the fill.
    Cells Changed(std::uint16_t segment) {
        Cells changed;
        const auto bytes = machine.Video().Memory(segment);
        // The scan covers the first 8000 bytes of the segment, 50 rows of 80 cells, whatever mode
        // is set.
        for (int row = 1; row <= 50; ++row) {
            for (int column = 1; column <= 80; ++column) {
                const std::size_t at = pc::CellOffset(row, column);
                const pc::TextCell cell{bytes[at], bytes[at + 1]};
                if (cell != kUntouched)
                    changed[{row, column}] = cell;
            }
        }
        return changed;
    }

    // The host is declared before the machine, which is built on it and must be destroyed first.
    host::ScriptedHost host;
    pc::Machine machine;
};

// The run wraps at column 80: 256 cells from row 1, column 1 end at row 4, column 16.
Cells SameCells(int row, int column, int count, pc::TextCell cell) {
    Cells cells;
    for (int at = 0; at < count; ++at) {
        const int offset = (row - 1) * 80 + column - 1 + at;
        cells[{offset / 80 + 1, offset % 80 + 1}] = cell;
    }
    return cells;
}

TEST_F(PictureRendererTest, CrunchedStreamCodes) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> data;
        std::uint16_t destination;
        Cells want;
        int length = -1;  // the length word, when it is not the data's size
    };
    // Codes 00h-0Fh set the foreground and 10h-17h the background, so 0Eh 11h gives attribute 1Eh.
    // Run counts are stored less one: FFh means 256 cells. 1Bh flips bit 7, so 0Ch 1Bh 12h goes
    // 0Ch, 8Ch, ACh. Destination 170 is row 2, column 6, and 18h moves on from there to 330, row
    // 3, column 6.
    const Case cases[] = {
        {"19h 00h writes one blank", {0x0E, 0x11, 0x19, 0x00}, 0, {{{1, 1}, {' ', 0x1E}}}},
        {"19h FFh writes 256 blanks",
         {0x0E, 0x11, 0x19, 0xFF},
         0,
         SameCells(1, 1, 256, {' ', 0x1E})},
        {"1Ah FFh c writes 256 cells",
         {0x0F, 0x14, 0x1A, 0xFF, 'x'},
         0,
         SameCells(1, 1, 256, {'x', 0x4F})},
        {"1Ah draws the control glyphs", {0x04, 0x17, 0x1A, 0x00, 30}, 0, {{{1, 1}, {30, 0x74}}}},
        {"two 18h leave a row untouched",
         {0x0F, 0x17, 'a', 0x18, 0x18, 'b'},
         0,
         {{{1, 1}, {'a', 0x7F}}, {{3, 1}, {'b', 0x7F}}}},
        {"18h goes back to the line start, 160 further",
         {0x0F, 0x17, 'a', 'b', 0x18, 'c'},
         170,
         {{{2, 6}, {'a', 0x7F}}, {{2, 7}, {'b', 0x7F}}, {{3, 6}, {'c', 0x7F}}}},
        {"03h after 14h gives 43h, then 1Bh C3h",
         {0x14, 0x03, 'a', 0x1B, 'b'},
         0,
         {{{1, 1}, {'a', 0x43}}, {{1, 2}, {'b', 0xC3}}}},
        {"a background code keeps foreground and blink",
         {0x0C, 0x1B, 0x12, 'a'},
         0,
         {{{1, 1}, {'a', 0xAC}}}},
        {"1Ch-1Fh do nothing",
         {0x05, 0x16, 0x1C, 0x1D, 0x1E, 0x1F, 'q'},
         0,
         {{{1, 1}, {'q', 0x65}}}},
        {"the attribute starts at 00h", {'z'}, 0, {{{1, 1}, {'z', 0x00}}}},
        {"length 0 draws nothing", {0x0F, 0x17, 'a'}, 0, {}, 0},
        {"the length counts operands",
         {0x0F, 0x17, 0x1A, 0x02, 'r', 's'},
         0,
         SameCells(1, 1, 3, {'r', 0x7F}),
         5},
        {"1Ah cut before its character", {0x0F, 0x17, 'a', 0x1A, 0x05}, 0, {{{1, 1}, {'a', 0x7F}}}},
        {"19h cut before its count", {0x0F, 0x17, 'a', 0x19}, 0, {{{1, 1}, {'a', 0x7F}}}},
        {"a run stops at the end of the buffer",
         {0x0F, 0x17, 0x1A, 0x09, 'x', 'y'},
         7998,
         {{{50, 80}, {'x', 0x7F}}}},
        {"a destination past the buffer draws nothing", {0x0F, 0x17, 'a'}, 8000, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one machine, so cells of the case before would count as changed without
        // this.
        Fill(machine.Video().Memory(pc::kColourSegment));
        // Zero is itself a case, so a negative length stands for the size of the data.
        const std::size_t length =
            c.length < 0 ? c.data.size() : static_cast<std::size_t>(c.length);
        // The depth is 1 throughout, though some cases reach row 3 or 4: a crunched picture ends
        // with its length, not its depth.
        const auto object = Object(c.data, 80, 1, length);
        DrawCrunchedImage(machine, object.data() + 6, c.destination);
        EXPECT_EQ(Changed(pc::kColourSegment), c.want);
    }
}

// Streams of any bytes at any destination stay inside the colour buffer; the monochrome
// buffer lies right behind it in the adapter.
TEST_F(PictureRendererTest, ArbitraryStreamsNeverWritePastTheBuffer) {
    // The fixed seed gives the same streams in each run, so a failure can be repeated.
    std::mt19937 random(1994);
    for (int round = 0; round < 2000; ++round) {
        // Lengths run from 0 to 299, so empty streams occur too.
        std::vector<std::uint8_t> data(random() % 300);
        for (auto& byte : data) byte = static_cast<std::uint8_t>(random());
        const auto object = Object(data, 80, 50, data.size());
        // Destinations go up to 8199, past the 8000 bytes of the screen.
        DrawCrunchedImage(machine, object.data() + 6, static_cast<std::uint16_t>(random() % 8200));
    }
    // The monochrome buffer is not refilled between rounds, so one check at the end covers all
    // 2000.
    EXPECT_TRUE(Changed(pc::kMonoSegment).empty());
}

TEST_F(PictureRendererTest, UnsupportedModeWritesTheMessageOncePerCallAndDrawsNothing) {
    machine.Video().SetMode(pc::kModeColour40, 25);
    // The colour buffer is filled again after the mode change; the monochrome buffer keeps the
    // fill from the constructor.
    Fill(machine.Video().Memory(pc::kColourSegment));
    const auto object = Object({0x0F, 0x17, 'a', 'b'}, 2, 1, 4);
    DrawCrunchedImage(machine, object.data() + 6, 0);
    DrawCellImage(machine, object.data() + 6, 0);
    DrawCharImage(machine, object.data() + 6, 0);
    // The address query is the fourth call that writes the message, so it has to come before the
    // output is compared. Segment 0 means that there is no buffer.
    const pc::FarPointer address = GetVideoAddress(machine);
    std::string fourTimes;
    for (int call = 0; call < 4; ++call) fourTimes += "Unsupported Video Mode\r\n";
    EXPECT_EQ(host.Stdout(), fourTimes);
    EXPECT_EQ(address.segment, 0);
    EXPECT_TRUE(Changed(pc::kColourSegment).empty());
    EXPECT_TRUE(Changed(pc::kMonoSegment).empty());
}

TEST_F(PictureRendererTest, MonochromeModeDrawsIntoTheMonochromeBuffer) {
    machine.Video().SetMode(pc::kModeMono80, 25);
    Fill(machine.Video().Memory(pc::kMonoSegment));
    const auto object = Object({0x07, 0x10, 0x1A, 0x02, 'm'}, 80, 1, 5);
    // Offset 160 is the start of row 2, and the count 02h gives three cells.
    DrawCrunchedImage(machine, object.data() + 6, 160);
    EXPECT_EQ(Changed(pc::kMonoSegment), SameCells(2, 1, 3, {'m', 0x07}));
    EXPECT_TRUE(Changed(pc::kColourSegment).empty());
    EXPECT_EQ(GetVideoAddress(machine).segment, pc::kMonoSegment);
    // The buffer is chosen anew from the current mode at each call, so switching back is enough to
    // get the colour segment.
    machine.Video().SetMode(pc::kModeColour80, 50);
    EXPECT_EQ(GetVideoAddress(machine).segment, pc::kColourSegment);
    EXPECT_TRUE(host.Stdout().empty());
}

TEST_F(PictureRendererTest, UncompressedImagesLoopByWidthAndDepth) {
    // 2 x 2 cells, then the same picture as characters only.
    const auto cells = Object({'a', 0x1F, 'b', 0x2E, 'c', 0x3D, 'd', 0x4C}, 2, 2, 8);
    // Offset 162 is row 2, column 2. After two cells the drawing goes on 160 bytes below the start
    // of the line, at row 3, column 2.
    DrawCellImage(machine, cells.data() + 6, 162);
    EXPECT_EQ(Changed(pc::kColourSegment), (Cells{{{2, 2}, {'a', 0x1F}},
                                                  {{2, 3}, {'b', 0x2E}},
                                                  {{3, 2}, {'c', 0x3D}},
                                                  {{3, 3}, {'d', 0x4C}}}));

    Fill(machine.Video().Memory(pc::kColourSegment));
    const auto characters = Object({'w', 'x', 'y', 'z'}, 2, 2, 4);
    DrawCharImage(machine, characters.data() + 6, 0);
    // Only the character bytes are written, so each cell keeps the attribute 5Ah of the fill.
    EXPECT_EQ(Changed(pc::kColourSegment), (Cells{{{1, 1}, {'w', 0x5A}},
                                                  {{1, 2}, {'x', 0x5A}},
                                                  {{2, 1}, {'y', 0x5A}},
                                                  {{2, 2}, {'z', 0x5A}}}));
}

TEST_F(PictureRendererTest, UncompressedImagesWithLengthZeroDrawNothing) {
    // Width and depth are 1, so only the zero length can keep the cell from being drawn.
    const auto cells = Object({'a', 0x1F}, 1, 1, 0);
    DrawCellImage(machine, cells.data() + 6, 0);
    DrawCharImage(machine, cells.data() + 6, 0);
    EXPECT_TRUE(Changed(pc::kColourSegment).empty());
}

}  // namespace
}  // namespace mkv::screen
