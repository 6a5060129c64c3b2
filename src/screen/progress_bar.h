#pragma once
// The decoding box's progress bar on row 30: red blocks over the track from column 20.

#include <cstdint>

#include "screen/text_screen.h"

namespace mkv::screen {

// The last column the bar reaches when `decodedCount` of `decodedLength` bytes are done: 20 at
// 0 %, 58 at 99 % and at 100 %, which stops at the track's end and leaves its frame standing.
int ProgressBarEnd(std::int32_t decodedCount, std::int32_t decodedLength);

// The whole bar, written again from column 20 at every update.
void UpdateProgressBar(TextScreen& text, std::int32_t decodedCount, std::int32_t decodedLength);
// The screen, print position and colour as UpdateProgressBar leaves them, for a bar that
// already stands up to `drawnEnd` (0 for none), short of its new end: the columns it holds
// are not written again.
void ExtendProgressBar(TextScreen& text, int drawnEnd, std::int32_t decodedCount,
                       std::int32_t decodedLength);

}  // namespace mkv::screen
