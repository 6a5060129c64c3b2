/*
 * Repaints the menu or the reader from the view's state in two layers: DrawFrame lays down a
 * crunched picture and its captions, DrawContents prints the changing text, drawing the list panel
 * first if it is not there yet. Pictures go straight to video memory while text goes through the
 * print state, so a picture neither uses nor moves the colour and cursor set for printing.
 */
#include "screen/menu_drawing.h"

#include <string>

#include "screen/layout.h"
#include "screen/picture_renderer.h"
#include "screen/pictures.h"

namespace mkv::screen {

namespace {

constexpr int kSectionLabelRow = 47;
constexpr int kSummaryRow = 34;
constexpr int kFirstDetailRow = 36;
constexpr int kFirstPageRow = 23;
constexpr int kPageColumn = 8;
constexpr int kMarkerColumn = 75;
constexpr std::uint16_t kButtonBarOffset = 7200;
constexpr std::uint16_t kBottomFrameOffset = 7040;
constexpr char kScrollMarker = '\xB2';
constexpr char kTrack = '\xB1';

const std::string kListBlank(kListWidth, ' ');
const std::string kSeparator(kListWidth, '\xC4');
const std::string kPageBlank(65, ' ');

void Hide(View& view) {
    input::HideMouseCursor(view.mouse, view.state);
}
void Show(View& view) {
    input::ShowMouseCursor(view.mouse, view.state);
}

void Draw(View& view, const CrunchedImage& image, std::uint16_t destination) {
    DrawCrunchedImage(view.machine, image.ImageAddress(), destination);
}

// A row repainted by a blank of its width, then its text over the same cells.
void PrintOverBlank(View& view, int row, int column, std::string_view blank,
                    std::string_view text) {
    // The blank wipes the tail of a longer text that stood here before. PrintLine leaves the
    // cursor on another row, hence the second MoveCursor.
    view.text.MoveCursor(row, column);
    view.text.PrintLine(blank);
    view.text.MoveCursor(row, column);
    view.text.PrintLine(text);
}

const data::CatalogueEntry& CurrentEntry(const View& view) {
    return view.magazine.catalogue.Entry(view.state.currentSection, view.state.currentEntry);
}

void DrawMenuFrame(View& view) {
    // MenuFrame fills all 50 rows, so it is used only while no section is open; with one open, the
    // button bar alone is redrawn and the list above it stays.
    if (view.state.currentSection == 0) {
        Draw(view, MenuFrame, 0);
    } else {
        Draw(view, ButtonBar, kButtonBarOffset);
    }
    for (int i = 1; i <= data::kSections; ++i) {
        view.text.SetColor(15, i == view.state.currentSection ? 4 : 7);
        // The labels start in columns 8, 25, 42 and 59.
        view.text.MoveCursor(kSectionLabelRow, 8 + 17 * (i - 1));
        view.text.PrintLine(view.magazine.labels.Label(1, i));
    }
}

void DrawReaderFrame(View& view) {
    Draw(view, BottomFrame, kBottomFrameOffset);
    const auto& entry = CurrentEntry(view);
    view.text.MoveCursor(46, CentreColumn(entry.summary.size()));
    view.text.PrintLine(entry.summary);
    view.text.MoveCursor(47, CentreColumn(entry.title.size()));
    view.text.PrintLine(entry.title);
}

void DrawMenuContents(View& view) {
    auto& state = view.state;
    Hide(view);
    // panelDrawn spares the panel on later repaints, so moving through the list rewrites text
    // only. The flag must be 0 again before a covered panel can come back.
    if (state.panelDrawn == 0) {
        Draw(view, ListPanel, 0);
        state.panelDrawn = 1;
    }
    const auto& catalogue = view.magazine.catalogue;
    for (int i = 1; i <= data::kEntriesPerSection; ++i) {
        view.text.SetColor(15, i == state.currentEntry ? 4 : 7);
        const std::string& title = catalogue.Entry(state.currentSection, i).title;
        const int row = ListRowOf(i);
        if (title == "--") {
            view.text.MoveCursor(row, kListColumn);
            view.text.PrintLine(kSeparator);
        } else {
            PrintOverBlank(view, row, kListColumn, kListBlank, title);
        }
    }
    const auto& entry = CurrentEntry(view);
    // The loop has left the colours of the last list entry set.
    view.text.SetColor(8, 7);
    PrintOverBlank(view, kSummaryRow, kListColumn, kListBlank, entry.summary);
    const std::string* details[] = {&entry.detail1, &entry.detail2, &entry.detail3};
    for (int j = 0; j < 3; ++j) {
        PrintOverBlank(view, kFirstDetailRow + j, kListColumn, kListBlank, *details[j]);
    }
    Show(view);
}

void DrawReaderContents(View& view) {
    const auto& state = view.state;
    view.text.SetColor(8, 7);
    view.text.MoveCursor(MarkerRow(state.topLine, state.lineCount), kMarkerColumn);
    view.text.PrintLine(std::string(1, kScrollMarker));
    Hide(view);
    view.text.SetColor(15, 7);
    // Lines topLine to topLine + 19 go on rows 23 to 42; the blank covers columns 8 to 72 and so
    // leaves the marker in column 75 alone.
    for (int k = 0; k < 20; ++k) {
        PrintOverBlank(view, kFirstPageRow + k, kPageColumn, kPageBlank,
                       view.magazine.pageStore.Line(state.topLine + k));
    }
    Show(view);
}

}  // namespace

void DrawFrame(View& view) {
    Hide(view);
    view.text.SetColor(4, 7);
    if (view.state.mode == data::kModeMenu) {
        DrawMenuFrame(view);
    } else if (view.state.mode == data::kModeReader) {
        DrawReaderFrame(view);
    }
    Show(view);
}

void DrawContents(View& view) {
    if (view.state.mode == data::kModeMenu && view.state.currentSection > 0) {
        DrawMenuContents(view);
    } else if (view.state.mode == data::kModeReader) {
        DrawReaderContents(view);
    }
}

// The row is worked out from the current topLine and lineCount, so this has to run before either
// changes; afterwards the track character could land on the new position and leave the old marker
// standing.
void EraseScrollMarker(View& view) {
    view.text.SetColor(8, 7);
    view.text.MoveCursor(MarkerRow(view.state.topLine, view.state.lineCount), kMarkerColumn);
    view.text.PrintLine(std::string(1, kTrack));
}

}  // namespace mkv::screen
