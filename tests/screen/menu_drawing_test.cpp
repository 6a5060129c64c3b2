/*
 * Draws the menu and the reader page into a scripted machine's video memory and reads the cells
 * back as text and attributes. Each test first sets the state, the catalogue or the page store,
 * then passes the view to DrawFrame for the labels and captions or to DrawContents for the list,
 * the description and the page. Expected rows and columns count from 1.
 */
#include "screen/menu_drawing.h"

#include <gtest/gtest.h>

#include "support/screen_view.h"

namespace mkv::screen {
namespace {

using host::RowText;

class MenuDrawingTest : public ::testing::Test, protected mkv::testing::ScreenView {
  protected:
    // Section and entry count from 1, as in the state; 0 would index before the start of the
    // array.
    data::CatalogueEntry& Entry(int section, int entry) {
        return magazine.catalogue.sections[section - 1][entry - 1];
    }
    std::uint8_t Attribute(int row, int column) {
        return pc::CellAt(Cells(), row, column).attribute;
    }
    // Replaces the article. The store is cut back before the new lines go in, and lineCount has to
    // be set to match, since the marker's row depends on it.
    void Article(int lines) {
        magazine.pageStore.KeepFirst(0);
        for (int line = 1; line <= lines; ++line) {
            magazine.pageStore.Store(line, "Line " + std::to_string(line));
        }
        state.lineCount = lines;
    }
};

TEST_F(MenuDrawingTest, LabelsWithTheSelectedSectionInWhiteOnRed) {
    state.currentSection = 2;
    DrawFrame(view);
    EXPECT_EQ(RowText(Cells(), 47, 8, 22), "Feature Stories");
    // Each label fills a field of 15 columns: Reviews has 7 letters and gets 4 blanks on each
    // side.
    EXPECT_EQ(RowText(Cells(), 47, 25, 39), "    Reviews    ");
    EXPECT_EQ(RowText(Cells(), 47, 59, 73), "Info / Actions ");
    // Checking the first and last column of a field shows that the bar colours its blanks too.
    for (int column : {8, 22, 42, 73}) EXPECT_EQ(Attribute(47, column), 0x7F) << column;
    for (int column : {25, 39}) EXPECT_EQ(Attribute(47, column), 0x4F) << column;
}

TEST_F(MenuDrawingTest, EntryRowsSeparatorsAndDescription) {
    state.currentSection = 1;
    state.currentEntry = 2;
    Entry(1, 1) = {.title = "First",
                   .target = "A.ART",
                   .summary = "",
                   .detail1 = "",
                   .detail2 = "",
                   .detail3 = ""};
    // The separator is also the current entry, so its line has to take the highlight 4Fh.
    Entry(1, 2) = {.title = "--",
                   .target = "--",
                   .summary = "The summary",
                   .detail1 = "One",
                   .detail2 = "Two",
                   .detail3 = "Three"};
    Entry(1, 3) = {.title = std::string(50, 'L'),
                   .target = "",
                   .summary = "",
                   .detail1 = "",
                   .detail2 = "",
                   .detail3 = ""};
    DrawContents(view);
    // No DrawFrame comes before this, so DrawContents itself has to set the flag.
    EXPECT_EQ(state.panelDrawn, 1);
    EXPECT_EQ(RowText(Cells(), 17, 18, 62), "First" + std::string(40, ' '));
    std::string separator;
    // The line character takes three bytes in UTF-8, so the string is built by appending and not
    // by a repeat count of one char.
    for (int i = 0; i < 45; ++i) separator += "\u2500";
    EXPECT_EQ(RowText(Cells(), 18, 18, 62), separator);
    for (int column : {18, 62}) {
        EXPECT_EQ(Attribute(17, column), 0x7F);
        EXPECT_EQ(Attribute(18, column), 0x4F);  // the highlighted separator
        EXPECT_EQ(Attribute(20, column), 0x7F);  // an empty row: a blank bar
    }
    // The title bar ends at column 62, but 50 letters from column 18 run on to column 67.
    EXPECT_EQ(RowText(Cells(), 19, 18, 67), std::string(50, 'L'));  // printed in full
    EXPECT_EQ(RowText(Cells(), 20, 18, 62), std::string(45, ' '));
    EXPECT_EQ(RowText(Cells(), 34, 18, 28), "The summary");
    EXPECT_EQ(RowText(Cells(), 36, 18, 20), "One");
    EXPECT_EQ(RowText(Cells(), 38, 18, 22), "Three");
    EXPECT_EQ(Attribute(34, 18), 0x78);
    EXPECT_EQ(Attribute(38, 62), 0x78);
}

TEST_F(MenuDrawingTest, WithNoSectionTheContentsStayAsTheyAre) {
    state.currentSection = 0;
    DrawFrame(view);
    // This has to be a copy; a reference would compare the screen with itself.
    const pc::VideoBytes before = Cells();
    DrawContents(view);
    EXPECT_EQ(Cells(), before);
}

TEST_F(MenuDrawingTest, ReaderCaptionsAreCentred) {
    state.mode = data::kModeReader;
    state.currentSection = 1;
    state.currentEntry = 1;
    Article(30);
    struct Case {
        std::size_t summaryLength, titleLength;
        int summaryColumn, titleColumn;
    };
    // Half the free columns is 24.5 for 31 letters and 25.5 for 29, and both round to even. The
    // second case swaps the lengths, so column 25 of row 46 must lose the letter that the longer
    // summary left there.
    const Case cases[] = {{31, 29, 24, 26}, {29, 31, 26, 24}};
    for (const auto& c : cases) {
        Entry(1, 1).summary = std::string(c.summaryLength, 's');
        Entry(1, 1).title = std::string(c.titleLength, 't');
        DrawFrame(view);
        EXPECT_EQ(RowText(Cells(), 46, c.summaryColumn - 1, c.summaryColumn), std::string(" s"));
        EXPECT_EQ(RowText(Cells(), 47, c.titleColumn - 1, c.titleColumn), std::string(" t"));
        EXPECT_EQ(Attribute(46, c.summaryColumn), 0x74);
    }
    Entry(1, 1).summary.clear();
    DrawFrame(view);
    EXPECT_EQ(RowText(Cells(), 46, 7, 74), std::string(68, ' '));
}

TEST_F(MenuDrawingTest, PageRowsAndTheScrollMarker) {
    state.mode = data::kModeReader;
    struct Case {
        std::int32_t lines, topLine;
        int markerRow;
    };
    const Case cases[] = {{19, 1, 23}, {20, 1, 25}, {100, 1, 22}, {100, 81, 36}, {136, 117, 37}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.topLine << " of " << c.lines);
        Article(c.lines);
        state.topLine = c.topLine;
        DrawContents(view);
        // Glyph 178 is the marker and 177 the track under it, which the erase has to put back.
        EXPECT_EQ(pc::CellAt(Cells(), c.markerRow, 75), (pc::TextCell{178, 0x78}));
        const std::string first = "Line " + std::to_string(c.topLine);
        EXPECT_EQ(RowText(Cells(), 23, 8, 72), first + std::string(65 - first.size(), ' '));
        EXPECT_EQ(Attribute(42, 72), 0x7F);
        // The marker is erased while the state still holds the top line and line count it was
        // drawn for.
        EraseScrollMarker(view);
        EXPECT_EQ(pc::CellAt(Cells(), c.markerRow, 75), (pc::TextCell{177, 0x78}));
    }
    Article(5);  // below the text: blank rows
    state.topLine = 1;
    DrawContents(view);
    EXPECT_EQ(RowText(Cells(), 28, 8, 72), std::string(65, ' '));
}

}  // namespace
}  // namespace mkv::screen
