#pragma once
// A page's input as the PC's: the names a browser gives its keys (KeyboardEvent.key) as BIOS
// key words, its mouse buttons as the driver numbers them, a point on the canvas as driver
// units, and the wheel as the Up and Down keys, as the window gives them. Pure.

#include <optional>
#include <string_view>

#include "host/common/picture_place.h"
#include "pc/keyboard_buffer.h"

namespace mkv::host {

// A named key ("ArrowUp", "Enter") or a key that types one character ("a", "é", " "); none
// for the others (modifiers, function keys, characters code page 437 lacks).
std::optional<pc::KeyWord> KeyOfBrowserKey(std::string_view key);

// The browser's 0 main, 1 auxiliary and 2 secondary buttons as the driver's 0 left, 2 middle
// and 1 right; none for the others.
std::optional<int> DriverButtonOfBrowser(int button);

// A point on the canvas, in the page's units, as the driver's (640 x 400 over the canvas as
// shown, whatever its size and stretch); outside it, the nearest point on its edge.
DriverPoint CanvasPointToDriver(int x, int y, int shownWidth, int shownHeight);

// The wheel's deltas added up into notches, a line each: a browser reports pixels, lines or
// pages, and a touchpad many small deltas for one flick.
class WheelNotches {
  public:
    enum class Unit { kPixel = 0, kLine = 1, kPage = 2 };  // WheelEvent.deltaMode
    // The whole notches the delta completes: positive down (towards the user), negative up.
    int Add(double delta, Unit unit);

  private:
    double pendingPixels_ = 0;
};

}  // namespace mkv::host
