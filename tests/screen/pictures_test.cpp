// The six pictures against each other and against the areas the other drawing prints into.

#include "screen/pictures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/scripted/scripted_host.h"
#include "screen/picture_renderer.h"

namespace mkv::screen {
namespace {

// Fill puts this cell everywhere before a picture is drawn, so a cell that still holds it was not
// written. That works only while no picture uses a '~' in 5Ah itself.
constexpr pc::TextCell kUntouched{'~', 0x5A};
// Text attributes hold the background in the high four bits and the foreground in the low four:
// 78h is colour 8 on 7.
constexpr std::uint8_t kDarkGreyOnGrey = 0x78;
constexpr std::uint8_t kRedOnGrey = 0x74;

// Rows and columns count from 1 and both ends belong to the area, so {46, 48, 7, 74} is 3 rows of
// 68 cells.
struct Area {
    int firstRow, lastRow, firstColumn, lastColumn;
    bool Holds(int row, int column) const {
        return row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
    }
};

struct PictureCase {
    const char* name;
    const CrunchedImage& image;
    int depth;
    // Byte offset into video memory at 160 bytes a row: 7040 is 44 rows down, so BottomFrame's 6
    // rows are 45 to 50, and 7200 puts ButtonBar on 46 to 48.
    std::uint16_t destination;
    std::vector<Area> own;  // where it may differ from the menu frame
};

const std::vector<PictureCase>& Pictures() {
    const Area buttons{46, 48, 7, 74};
    static const std::vector<PictureCase> pictures = {
        {"MenuFrame", MenuFrame, 50, 0, {}},
        {"ListPanel", ListPanel, 43, 0, {{15, 43, 7, 73}}},
        {"BottomFrame", BottomFrame, 6, 7040, {buttons}},
        {"ButtonBar", ButtonBar, 3, 7200, {}},
        {"DecodingScreen", DecodingScreen, 50, 0, {{27, 34, 16, 64}, buttons}},
        {"SetupScreen", SetupScreen, 50, 0, {{25, 38, 16, 64}, buttons}},
    };
    return pictures;
}

class PicturesTest : public ::testing::Test {
  protected:
    PicturesTest() : machine(host) {
        machine.Video().SetMode(pc::kModeColour80, 50);
        Fill();
    }
    void Fill() {
        auto bytes = machine.Video().Memory(pc::kColourSegment);
        for (std::size_t at = 0; at < bytes.size(); at += 2) {
            bytes[at] = kUntouched.character;
            bytes[at + 1] = kUntouched.attribute;
        }
    }
    void Draw(const CrunchedImage& image, std::uint16_t destination) {
        DrawCrunchedImage(machine, image.ImageAddress(), destination);
    }
    pc::VideoBytes Screen() { return machine.Video().Shown(); }
    // Refills the screen first, so that nothing of an earlier picture shows through, and returns a
    // snapshot that tests keep while they draw the next one.
    pc::VideoBytes Alone(const CrunchedImage& image, std::uint16_t destination) {
        Fill();
        Draw(image, destination);
        return Screen();
    }

    host::ScriptedHost host;
    pc::Machine machine;
};

std::string Where(int row, int column) {
    return "row " + std::to_string(row) + " column " + std::to_string(column);
}

TEST_F(PicturesTest, HeadersMatchTheCatalogue) {
    for (const auto& picture : Pictures()) {
        SCOPED_TRACE(picture.name);
        EXPECT_EQ(picture.image.ImageWidth(), 80);
        EXPECT_EQ(picture.image.ImageDepth(), picture.depth);
        EXPECT_GT(picture.image.ImageLength(), 0);
    }
}

// Every row ends with 18h, holds at most 80 cells, and no 1Bh-1Fh appear; both colours are
// set before the first cell.
TEST_F(PicturesTest, StreamsKeepTheRulesOfThePictures) {
    for (const auto& picture : Pictures()) {
        SCOPED_TRACE(picture.name);
        const std::uint8_t* data = picture.image.ImageAddress();
        const std::size_t length = picture.image.ImageLength();
        int rows = 0, cells = 0, cellsBeforeColours = -1;
        bool foreground = false, background = false;
        // Each step starts on a code byte; the operands of 19h and 1Ah are skipped inside the
        // step, since an operand may have the value of a code, such as 18h.
        for (std::size_t at = 0; at < length; ++at) {
            const std::uint8_t code = data[at];
            int written = 0;
            if (code >= 0x20)
                written = 1;
            // 19h is a run with one operand, its cell count less one: 19h 4Fh writes 80 cells.
            if (code == 0x19)
                written = data[++at] + 1;
            // 1Ah has the same count byte followed by the character to repeat, so two bytes are
            // passed over.
            if (code == 0x1A) {
                written = data[at + 1] + 1;
                at += 2;
            }
            foreground |= code <= 0x0F;
            background |= code >= 0x10 && code <= 0x17;
            // Taken once, when the second of the two colours arrives. The sum is 0 only if no row
            // has ended and no cell stands in the current one; it stays -1 when a colour is
            // missing, which fails the check below too.
            if (foreground && background && cellsBeforeColours < 0)
                cellsBeforeColours = rows + cells;
            EXPECT_FALSE(code >= 0x1B && code <= 0x1F) << "code at " << at;
            cells += written;
            if (code == 0x18) {
                EXPECT_LE(cells, 80) << "row " << rows + 1;
                ++rows;
                cells = 0;
            }
        }
        EXPECT_EQ(rows, picture.depth);
        // Cells after the last 18h would count toward no row and escape the width check, so the
        // stream has to end on one.
        EXPECT_EQ(data[length - 1], 0x18);
        EXPECT_EQ(cellsBeforeColours, 0);
    }
}

TEST_F(PicturesTest, PartialPicturesAgreeWithTheMenuFrameOutsideTheirOwnAreas) {
    const pc::VideoBytes frame = Alone(MenuFrame, 0);
    for (const auto& picture : Pictures()) {
        SCOPED_TRACE(picture.name);
        const pc::VideoBytes alone = Alone(picture.image, picture.destination);
        Fill();
        Draw(DecodingScreen, 0);  // something else on screen first
        // The menu frame must cover every trace of the decoding screen, or over would differ from
        // frame, which was drawn on a freshly filled screen.
        Draw(MenuFrame, 0);
        Draw(picture.image, picture.destination);
        const pc::VideoBytes over = Screen();
        const int firstRow = picture.destination / 160 + 1;
        for (int row = 1; row <= 50; ++row) {
            for (int column = 1; column <= 80; ++column) {
                const bool covered = row >= firstRow && row < firstRow + picture.depth;
                const bool own = std::any_of(picture.own.begin(), picture.own.end(),
                                             [&](const Area& a) { return a.Holds(row, column); });
                // ButtonBar leaves the last cell of its last row unwritten: drawn alone the fill
                // stays there, and over the menu frame the frame's own cell does.
                const bool kept =
                    picture.name == std::string("ButtonBar") && row == 48 && column == 80;
                if (!covered || kept) {
                    EXPECT_EQ(pc::CellAt(alone, row, column), kUntouched) << Where(row, column);
                } else {
                    // Blanks count as written too, so a picture may not skip a cell inside its
                    // rows.
                    EXPECT_NE(pc::CellAt(alone, row, column), kUntouched) << Where(row, column);
                }
                // Inside its own areas a picture may differ from the frame but need not.
                if (!own) {
                    EXPECT_EQ(pc::CellAt(over, row, column), pc::CellAt(frame, row, column))
                        << Where(row, column);
                }
            }
        }
    }
}

// The scroll column of every picture that shows it: separators, arrows and the track.
TEST_F(PicturesTest, ScrollColumn) {
    for (const CrunchedImage* image : {&MenuFrame, &ListPanel, &DecodingScreen, &SetupScreen}) {
        const pc::VideoBytes screen = Alone(*image, 0);
        for (int row = 16; row <= 42; ++row) {
            SCOPED_TRACE(Where(row, 75));
            const pc::TextCell cell = pc::CellAt(screen, row, 75);
            if (row >= 22 && row <= 36) {
                EXPECT_EQ(cell, (pc::TextCell{177, kDarkGreyOnGrey}));
            } else if (row == 17 || row == 19 || row == 20) {
                EXPECT_EQ(cell, (pc::TextCell{30, kRedOnGrey}));
            } else if (row == 38 || row == 39 || row == 41) {
                EXPECT_EQ(cell, (pc::TextCell{31, kRedOnGrey}));
            } else {
                // Rows 16, 18, 21, 37, 40 and 42 remain as separators; only their grey background
                // is fixed, not the line's colour.
                EXPECT_EQ(cell.character, 196);
                EXPECT_EQ(cell.attribute >> 4, 7);
            }
        }
    }
}

void ExpectBlankGrey(const pc::VideoBytes& screen, Area area) {
    for (int row = area.firstRow; row <= area.lastRow; ++row) {
        for (int column = area.firstColumn; column <= area.lastColumn; ++column) {
            const pc::TextCell cell = pc::CellAt(screen, row, column);
            EXPECT_EQ(cell.character, ' ') << Where(row, column);
            // The foreground is left open because a blank does not show it.
            EXPECT_EQ(cell.attribute >> 4, 7) << Where(row, column);
        }
    }
}

std::string Text(const pc::VideoBytes& screen, int row, int column, std::size_t length) {
    std::string text;
    for (std::size_t at = 0; at < length; ++at) {
        text += static_cast<char>(pc::CellAt(screen, row, column + static_cast<int>(at)).character);
    }
    return text;
}

void ExpectBoxCorners(const pc::VideoBytes& screen, Area box) {
    for (const auto& [row, column] : {std::pair{box.firstRow, box.firstColumn},
                                      {box.firstRow, box.lastColumn},
                                      {box.lastRow, box.firstColumn},
                                      {box.lastRow, box.lastColumn}}) {
        const std::uint8_t glyph = pc::CellAt(screen, row, column).character;
        // In code page 437 the line glyphs lie from 179 to 218, so single and double lines both
        // pass, and edges as well as corners.
        EXPECT_TRUE(glyph >= 179 && glyph <= 218) << "no frame corner at " << Where(row, column);
    }
}

TEST_F(PicturesTest, AreasThatOtherDrawingPrintsInto) {
    const pc::VideoBytes frame = Alone(MenuFrame, 0);
    const pc::VideoBytes bar = Alone(ButtonBar, 7200);
    // Four buttons, 17 columns apart, with 15 blank cells each: 8 to 22, 25 to 39, 42 to 56 and 59
    // to 73.
    for (const int column : {8, 25, 42, 59}) {
        ExpectBlankGrey(frame, {47, 47, column, column + 14});
        ExpectBlankGrey(bar, {47, 47, column, column + 14});
    }
    ExpectBlankGrey(frame, {23, 42, 8, 72});

    const pc::VideoBytes panel = Alone(ListPanel, 0);
    ExpectBlankGrey(panel, {17, 30, 18, 62});
    ExpectBlankGrey(panel, {34, 34, 18, 62});
    ExpectBlankGrey(panel, {36, 38, 18, 62});

    ExpectBlankGrey(Alone(BottomFrame, 7040), {46, 48, 7, 74});

    const pc::VideoBytes decoding = Alone(DecodingScreen, 0);
    ExpectBoxCorners(decoding, {27, 33, 16, 62});
    ExpectBoxCorners(decoding, {29, 31, 19, 59});
    EXPECT_EQ(Text(decoding, 28, 22, 34), "SEALWARD - MURKVALE Data Decryptor");
    EXPECT_EQ(pc::CellAt(decoding, 28, 22).attribute, kRedOnGrey);
    // The track is the 39 cells between the inner box's sides at columns 19 and 59; the two labels
    // below are flush with it, 0% starting at 20 and 100% ending at 58.
    for (int column = 20; column <= 58; ++column) {
        EXPECT_EQ(pc::CellAt(decoding, 30, column), (pc::TextCell{176, kRedOnGrey})) << column;
    }
    EXPECT_EQ(Text(decoding, 32, 20, 2), "0%");
    EXPECT_EQ(Text(decoding, 32, 55, 4), "100%");

    const pc::VideoBytes setup = Alone(SetupScreen, 0);
    ExpectBoxCorners(setup, {25, 37, 16, 62});
    ExpectBoxCorners(setup, {28, 36, 18, 60});
    EXPECT_EQ(Text(setup, 27, 32, 14), "MURKVALE Setup");
    EXPECT_EQ(pc::CellAt(setup, 27, 32).attribute, kRedOnGrey);
    ExpectBlankGrey(setup, {29, 35, 19, 59});

    // These two screens have two wide buttons in place of four, 34 columns each with their
    // borders: 7 to 40 and 41 to 74.
    for (const auto& screen : {decoding, setup}) {
        ExpectBlankGrey(screen, {47, 47, 8, 39});
        ExpectBlankGrey(screen, {47, 47, 42, 73});
        ExpectBoxCorners(screen, {46, 48, 7, 40});
        ExpectBoxCorners(screen, {46, 48, 41, 74});
    }
}

}  // namespace
}  // namespace mkv::screen
