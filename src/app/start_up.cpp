#include "app/start_up.h"

#include "pc/dos_error.h"

namespace mkv::app {

void LoadMagazineData(Program& program) {
    auto& files = program.machine.Files();
    const pc::FileHandle catalogue = pc::OrFail(files.Open("MURKVALE.STR", pc::OpenMode::Read));
    pc::OrFail(files.Close(catalogue));
}

namespace {

void ResetMouse(Program& program) {
    std::int16_t m1 = 0, m2 = 0, m3 = 0, m4 = 0;
    input::MouseCall(program.mouse, m1, m2, m3, m4);
    program.state.mousePresent = m1;
}

void SetMouseRows(Program& program) {
    std::int16_t m1 = 8, m2 = 0, m3 = 1, m4 = 399;
    input::MouseCall(program.mouse, m1, m2, m3, m4);
}

}  // namespace

void StartUp(Program& program) {
    auto& state = program.state;
    ResetMouse(program);
    if (state.mousePresent == 0) program.screen.PrintLine("Mouse Driver not present");
    program.screen.SetTextMode();
    program.screen.ClearScreen();
    if (state.mousePresent != 0) SetMouseRows(program);
    LoadMagazineData(program);
    program.screen.MoveCursor(34, 20);
    program.screen.PrintLine(state.mousePresent != 0 ? "\xFE Mouse Driver found"
                                                     : "\xFE No Mouse Drive present");
    while (program.machine.ReadKey().empty()) {
    }
    input::ShowMouseCursor(program.mouse, state);
    state.mode = data::kModeMenu;
}

}  // namespace mkv::app
