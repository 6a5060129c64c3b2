#pragma once
// The drawing procedures' world without the rest of the program: a scripted PC in the 80 x 50
// text mode, the built-in labels and insults, the menu state, and a View over them.

#include "data/built_in_tables.h"
#include "data/magazine.h"
#include "host/scripted/scripted_host.h"
#include "screen/view.h"

namespace mkv::testing {

struct ScreenView {
    ScreenView() : machine(host), text(machine), mouse(machine) {
        text.SetTextMode();
        data::BuiltInData block;
        data::ReadLabels(block, magazine.labels);
        data::ReadInsults(block, magazine.insults);
        std::int16_t m1 = 0, m2 = 0, m3 = 0, m4 = 0;
        input::MouseCall(mouse, m1, m2, m3, m4);
        state.mousePresent = m1;
        input::ShowMouseCursor(mouse, state);
        state.mode = data::kModeMenu;
    }
    const pc::VideoBytes& Cells() { return machine.Video().Shown(); }

    host::ScriptedHost host;
    pc::Machine machine;
    screen::TextScreen text;
    input::MouseInterface mouse;
    data::AppState state;
    data::Magazine magazine;
    screen::View view{machine, text, mouse, state, magazine};
};

}  // namespace mkv::testing
