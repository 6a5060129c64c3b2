#pragma once
// The six pictures of the reader, crunched at build time from the sources in art/.
//
// MenuFrame      80 x 50 at 0: logo, frame, empty centre, scroll column, four buttons
// ListPanel      80 x 43 at 0: rows 1-43 with the entry list and the description box
// BottomFrame    80 x 6 at 7040: rows 45-50 with a plain band for the reader's captions
// ButtonBar      80 x 3 at 7200: rows 46-48, the four buttons (column 80 of row 48 kept)
// DecodingScreen 80 x 50 at 0: the decoding box with its progress track, two buttons
// SetupScreen    80 x 50 at 0: the set-up box for the start-up status lines, two buttons

#include "screen/crunched_image.h"

namespace mkv::screen {

extern const CrunchedImage MenuFrame;
extern const CrunchedImage ListPanel;
extern const CrunchedImage BottomFrame;
extern const CrunchedImage ButtonBar;
extern const CrunchedImage DecodingScreen;
extern const CrunchedImage SetupScreen;

}  // namespace mkv::screen
