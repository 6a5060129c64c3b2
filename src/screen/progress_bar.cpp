/*
 * Maps a byte count to a column and fills the row up to it with blocks; UpdateProgressBar is
 * ExtendProgressBar with nothing drawn yet.
 */
#include "screen/progress_bar.h"

#include <algorithm>

namespace mkv::screen {

namespace {

constexpr int kRow = 30;
constexpr int kFirstColumn = 20;
constexpr int kTrackEnd = 58;

}  // namespace

int ProgressBarEnd(std::int32_t decodedCount, std::int32_t decodedLength) {
    // The percentage is formed in 32 bits, as the decoder's articles stay small enough for it.
    const std::int32_t percent = decodedCount * 100 / decodedLength;
    // Both divisions round down: 1 of 3 bytes gives 33 %, 39 * 33 / 100 = 12 and column 32. At 100
    // % the sum is 59 and the cap makes it 58.
    return std::min(kFirstColumn + 39 * percent / 100, kTrackEnd);
}

void UpdateProgressBar(TextScreen& text, std::int32_t decodedCount, std::int32_t decodedLength) {
    ExtendProgressBar(text, 0, decodedCount, decodedLength);
}

void ExtendProgressBar(TextScreen& text, int drawnEnd, std::int32_t decodedCount,
                       std::int32_t decodedLength) {
    text.SetColor(4, 7);
    const int last = ProgressBarEnd(decodedCount, decodedLength);
    // A drawnEnd of 0 starts at column 20, one of 30 at column 31.
    for (int column = std::max(kFirstColumn, drawnEnd + 1); column <= last; ++column) {
        text.MoveCursor(kRow, column);
        text.PrintLine("\xB2");
    }
}

}  // namespace mkv::screen
