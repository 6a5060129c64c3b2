/*
 * Runs the reader from start-up to exit and turns the way it ended into a result. Run loads the
 * data and stays in the main loop until the user quits; EndProgram counts as a normal quit. A
 * Failure is reported and its code returned, while an interruption is passed on to the caller. All
 * of these close the files and restore the start mode first.
 */
#include <new>

#include "app/failure_report.h"
#include "app/main_loop.h"
#include "app/program.h"
#include "app/start_up.h"
#include "screen/menu_drawing.h"

namespace mkv::app {

namespace {

void NormalEnd(Program& program) {
    program.machine.Files().CloseAll();
    program.machine.RestoreStartMode();
}

void Run(Program& program) {
    try {
        StartReader(program);
        RunMainLoop(program);
    } catch (const EndProgram&) {
    } catch (const std::bad_alloc&) {
        Fail(FailureCode::OutOfStringSpace);
    }
}

}  // namespace

void StartReader(Program& program) {
    // The labels come first: the insults read while loading take the items after them.
    data::ReadLabels(program.magazine.builtInData, program.magazine.labels);
    StartUp(program);
    auto& state = program.state;
    state.quitRequested = "NO";
    state.currentEntry = 1;
    state.mode = data::kModeMenu;
    state.currentSection = 1;
    state.panelDrawn = 0;
    screen::DrawContents(program.view);
    screen::DrawFrame(program.view);
}

int RunReader(pc::Machine& machine) {
    Program program(machine);
    try {
        Run(program);
        NormalEnd(program);
        return 0;
    } catch (const Failure& failure) {
        try {
            ReportFailure(program, failure);
        } catch (const pc::Interrupted& interrupted) {
            // Closing the display answers the report's prompt: the failure still ends the run.
            if (interrupted.signal != pc::kDisplayClosed) {
                // A throw from this handler is not caught by the Interrupted handler below, so the
                // clean-up is done here too.
                NormalEnd(program);
                throw;
            }
        }
        NormalEnd(program);
        return static_cast<int>(failure.Code());
    } catch (const pc::Interrupted&) {
        NormalEnd(program);
        throw;
    }
}

}  // namespace mkv::app
