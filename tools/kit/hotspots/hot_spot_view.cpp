/*
 * Asks the screen map, for each cell of the screen, what a click there would hit, and repaints
 * that cell of the menu frame with the answer. The same pass counts cells per hot-spot and the
 * cells that answer with an insult, and the legend is written from those counts afterwards, so the
 * walk has to finish first. Everything stays text cells, with no output done here.
 */
#include "kit/hotspots/hot_spot_view.h"

#include <array>
#include <string>

#include "data/built_in_tables.h"
#include "kit/art/menu_frame_source.h"

namespace mkv::kit {

namespace {

constexpr int kHotSpots = 8;
// A colour for each kind: the four buttons, the arrows (E and H), the track (F and G).
constexpr std::array<std::uint8_t, kHotSpots> kBackgrounds = {4, 2, 5, 6, 3, 1, 1, 3};
constexpr std::uint8_t kLetter = 15;
constexpr pc::TextCell kNothing{'?', 0x5E};     // yellow on magenta
constexpr pc::TextCell kEntryList{0xB0, 0x78};  // ░, dark grey on light grey
constexpr std::uint8_t kLegendText = 0x07;
// The entry list's rows, and the screen columns its clicks take (clickColumn 18 to 62).
constexpr int kFirstListRow = 17;
constexpr int kLastListRow = 30;
// One more than the click columns, because the cell walk counts from 1: click column 18 is screen
// column 19.
constexpr int kFirstListColumn = 19;
constexpr int kLastListColumn = 63;

struct Meaning {
    const char* menu;
    const char* reader;
};

// Indexed by hot-spot number less one, like kBackgrounds, so both tables must keep the same order.
constexpr std::array<Meaning, kHotSpots> kMeanings = {{
    {"section 1", "next page"},
    {"section 2", "previous page"},
    {"section 3", "nothing"},
    {"section 4", "back to the menu"},
    {"previous entry, held: repeats", "a line up, held: repeats"},
    {"nothing", "page up"},
    {"nothing", "page down"},
    {"next entry, held: repeats", "a line down, held: repeats"},
}};

// Takes 1 to 8 only, since the number less one indexes the colours. Hot-spot 1 gives 'A' with 4 <<
// 4 | 15 = 0x4F, white on red. The backgrounds stay below 8, so the attribute's top bit remains
// clear.
pc::TextCell Lettered(int hotSpot) {
    return {static_cast<std::uint8_t>('A' + hotSpot - 1),
            static_cast<std::uint8_t>(kBackgrounds[static_cast<std::size_t>(hotSpot - 1)] << 4 |
                                      kLetter)};
}

bool InEntryList(int row, int column) {
    return row >= kFirstListRow && row <= kLastListRow && column >= kFirstListColumn &&
           column <= kLastListColumn;
}

class Legend {
  public:
    // One row: its cells from `text` (code page 437), the first `swatch` cells in their own.
    void Row(const std::string& text, std::optional<pc::TextCell> swatch = std::nullopt) {
        // Adds exactly one screen width of cells, cutting longer text and filling shorter text
        // with blanks. The number of legend rows is later taken as cells divided by 80, which
        // needs this.
        for (int column = 0; column < pc::kScreenColumns; ++column) {
            const auto at = static_cast<std::size_t>(column);
            const auto character =
                at < text.size() ? static_cast<std::uint8_t>(text[at]) : std::uint8_t{' '};
            cells.push_back(pc::TextCell{character, kLegendText});
        }
        // The row is already appended, so size less 80 is its first cell and the swatch lands in
        // the second, inside the indent of four blanks.
        if (swatch)
            cells[cells.size() - pc::kScreenColumns + 1] = *swatch;
    }
    std::vector<std::optional<pc::TextCell>> cells;
};

// Never cuts: text wider than the column pushes what follows to the right.
std::string Padded(std::string text, std::size_t width) {
    text.resize(std::max(text.size(), width), ' ');
    return text;
}

// Text of blanks alone comes out empty: the first erase takes everything, and npos + 1 wraps to 0
// for the second.
std::string Trimmed(std::string text) {
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

}  // namespace

HotSpotView MakeHotSpotView(const data::ScreenMap& map) {
    HotSpotView view;
    view.screen = MenuFramePicture().cells;
    // One slot more than there are hot-spots, so that the number itself is the index; slot 0 stays
    // unused.
    std::array<int, kHotSpots + 1> cells{};
    int nothing = 0;
    int menuInsults = 0;
    int readerInsults = 0;
    for (int row = 1; row <= pc::kScreenRows; ++row) {
        for (int column = 1; column <= pc::kScreenColumns; ++column) {
            // The reader's own lookup: the click's column counts from 0.
            const data::HotSpot hotSpot = data::HotSpotAt(map, row, column - 1);
            auto& cell = view.screen[pc::CellOffset(row, column) / 2];
            if (hotSpot >= 1 && hotSpot <= kHotSpots) {
                cell = Lettered(hotSpot);
                ++cells[static_cast<std::size_t>(hotSpot)];
            } else if (hotSpot != 0) {
                cell = kNothing;
                ++nothing;
            } else {
                // Code 0 is an insult everywhere in the reader, but in the menu the entry list is
                // exempt. With the whole list at code 0, the two counts differ by 14 rows of 45
                // columns, 630 cells.
                ++readerInsults;
                if (InEntryList(row, column)) {
                    cell = kEntryList;
                } else {
                    ++menuInsults;
                }
            }
        }
    }
    data::BuiltInData builtIn;
    data::LabelTable labels;
    data::ReadLabels(builtIn, labels);
    Legend legend;
    legend.Row(Padded("    in the menu", 39) + Padded("in the reader", 27) + "cells");
    for (int hotSpot = 1; hotSpot <= kHotSpots; ++hotSpot) {
        const int count = cells[static_cast<std::size_t>(hotSpot)];
        // A hot-spot the map gives no cell gets no legend row.
        if (count == 0)
            continue;
        const Meaning& meaning = kMeanings[static_cast<std::size_t>(hotSpot - 1)];
        std::string menu = meaning.menu;
        if (hotSpot <= 4)
            menu += " (" + Trimmed(labels.Label(1, hotSpot)) + ")";
        legend.Row(Padded("    " + menu, 39) + Padded(meaning.reader, 27) + std::to_string(count),
                   Lettered(hotSpot));
    }
    if (nothing > 0) {
        // The width 66 is the 39 and 27 of the other rows together, which keeps this count in
        // their column.
        legend.Row(Padded("    a code past H, or no letter: nothing, and no insult", 66) +
                       std::to_string(nothing),
                   kNothing);
    }
    legend.Row("    the entry list, with a section chosen: a click on a row picks its entry,",
               kEntryList);
    legend.Row("    a second click opens it (in the reader these cells are like the rest)");
    legend.Row("    every other cell answers a click with an insult: " +
               std::to_string(menuInsults) + " cells in the menu,");
    legend.Row("    " + std::to_string(readerInsults) + " in the reader");
    view.legend = std::move(legend.cells);
    return view;
}

}  // namespace mkv::kit
