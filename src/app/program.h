#pragma once
// The one program object: the state and tables of a run, and the PC it runs on. Tests make a
// fresh one for each case.

#include "data/app_state.h"
#include "data/magazine.h"
#include "input/mouse_call.h"
#include "pc/machine.h"
#include "screen/text_screen.h"

namespace mkv::app {

struct Program {
    explicit Program(pc::Machine& pcMachine)
        : machine(pcMachine), screen(pcMachine), mouse(pcMachine) {}

    pc::Machine& machine;
    screen::TextScreen screen;
    input::MouseInterface mouse;
    data::AppState state;
    data::Magazine magazine;
};

// The whole run: start-up, the main loop and the way out. Gives the exit status: 0 for the
// normal ends, the failure code after a failure report.
int RunReader(pc::Machine& machine);

}  // namespace mkv::app
