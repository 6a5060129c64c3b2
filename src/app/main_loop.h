#pragma once

#include "app/program.h"

namespace mkv::app {

// Runs passes until one ends with quitRequested "YES". A quit entry ends the program from
// inside a pass by throwing EndProgram.
void RunMainLoop(Program& program);

// The normal end taken at once, from the middle of a pass.
struct EndProgram {};

// The configuration command of the Info section: there is nothing to configure.
void ConfigCommand(Program& program);

}  // namespace mkv::app
