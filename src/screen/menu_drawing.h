#pragma once
// The repaint procedures: callers change the state, then call these to bring the screen in
// line with it.

#include "screen/view.h"

namespace mkv::screen {

// Menu: the whole menu frame (no section) or the button bar, with the four section labels,
// the selected one marked. Reader: the bottom band with the entry's summary and title.
void DrawFrame(View& view);
// Menu: the section's entry list and the highlighted entry's description (nothing with no
// section). Reader: the scroll marker and twenty lines from topLine.
void DrawContents(View& view);
// The track character back where the marker stands for the current first line.
void EraseScrollMarker(View& view);

}  // namespace mkv::screen
