#pragma once

#include "screen/view.h"

namespace mkv::screen {

// The answer to a click on nothing: the next insult of the cycle slides into rows 46-48 from
// the right, one step a clock tick, and stays until a click or a key; then the screen is
// drawn again from the state. The cycle moves on at every call, also when the click was
// already handled and nothing is shown.
void ShowInsult(View& view);

}  // namespace mkv::screen
