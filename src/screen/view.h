#pragma once
// What the drawing procedures work on: the screen, the mouse cursor, the navigation state and
// the magazine's tables. The program object holds one and hands it to every drawing call.

#include "data/app_state.h"
#include "data/magazine.h"
#include "input/mouse_call.h"
#include "pc/machine.h"
#include "screen/text_screen.h"

namespace mkv::screen {

struct View {
    pc::Machine& machine;
    TextScreen& text;
    input::MouseInterface& mouse;
    data::AppState& state;
    const data::Magazine& magazine;
};

}  // namespace mkv::screen
