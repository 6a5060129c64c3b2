#pragma once
// The VGA's blink: a cell with attribute bit 7 shows its foreground for 16 frames and its
// background for the next 16, at 60 frames a second (about 1.9 Hz). Time is an argument: the
// time since the display opened.

#include <chrono>

#include "pc/text_cell.h"

namespace mkv::raster {

inline constexpr int kFramesPerSecond = 60;
inline constexpr int kFramesPerBlinkPhase = 16;

// Whether blinking foregrounds show at this time (they do in the first phase).
bool BlinkVisibleAt(std::chrono::nanoseconds sinceOpen);
// When the phase after the one at this time begins.
std::chrono::nanoseconds NextBlinkEdge(std::chrono::nanoseconds sinceOpen);
// A screen without a blinking cell looks the same in both phases.
bool AnyCellBlinks(const pc::VideoBytes& cells);

}  // namespace mkv::raster
