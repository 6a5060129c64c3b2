#pragma once
// Where the drawing puts things: the entry list, which clicks find by position too, and the
// positions computed from real numbers, rounded to the nearest integer, a half going to the
// even one.

#include <cstddef>
#include <cstdint>

namespace mkv::screen {

// The menu's entry list: entry n on row n + 16, 45 cells from column 18 to 62.
inline constexpr int kFirstListRow = 17;
inline constexpr int kListColumn = 18;
inline constexpr int kListLastColumn = 62;
inline constexpr int kListWidth = kListLastColumn - kListColumn + 1;
constexpr int ListRowOf(int entry) {
    return kFirstListRow - 1 + entry;
}
constexpr int EntryOfListRow(int row) {
    return row - kFirstListRow + 1;
}

int RoundHalfEven(double value);

// The column a caption of this length starts in, centred on the 80 columns. Captions too long
// for that start in column 1 (and wrap by the printing rules).
int CentreColumn(std::size_t length);

// The scroll marker's row in column 75: row 23 for a text of fewer than 20 lines, else 22 to 37
// as the first line moves through the text.
int MarkerRow(std::int32_t topLine, std::int32_t lineCount);

}  // namespace mkv::screen
