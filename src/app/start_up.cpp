#include "app/start_up.h"

#include "pc/dos_error.h"

namespace mkv::app {

void LoadMagazineData(Program& program) {
    auto& files = program.machine.Files();
    const pc::FileHandle catalogue = pc::OrFail(files.Open("MURKVALE.STR", pc::OpenMode::Read));
    pc::OrFail(files.Close(catalogue));
}

void StartUp(Program& program) {
    program.screen.SetTextMode();
    program.screen.ClearScreen();
    LoadMagazineData(program);
    while (program.machine.ReadKey().empty()) {
    }
    program.state.mode = data::kModeMenu;
}

}  // namespace mkv::app
