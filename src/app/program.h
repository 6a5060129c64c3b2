#pragma once
// The one program object: the state and tables of a run, and the PC it runs on. Tests make a
// fresh one for each case.

#include "data/app_state.h"
#include "data/article_decoder.h"
#include "data/magazine.h"
#include "input/mouse_call.h"
#include "pc/machine.h"
#include "screen/text_screen.h"
#include "screen/view.h"

namespace mkv::app {

struct Program {
    explicit Program(pc::Machine& pcMachine)
        : machine(pcMachine), screen(pcMachine), mouse(pcMachine) {}
    // The view refers to this object's own state and tables: a copy's would be the original's.
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    pc::Machine& machine;
    screen::TextScreen screen;
    input::MouseInterface mouse;
    data::AppState state;
    data::Magazine magazine;
    data::ArticleDecoder decoder;  // its code tree stays from one article to the next
    screen::View view{machine, screen, mouse, state, magazine};
};

// Up to the first menu: the labels, start-up, the first values of the state, and section 1
// drawn with entry 1 highlighted.
void StartReader(Program& program);

// The whole run: start-up, the main loop and the way out. Gives the exit status: 0 for the
// normal ends, the failure code after a failure report.
int RunReader(pc::Machine& machine);

}  // namespace mkv::app
