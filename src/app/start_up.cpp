/*
 * Brings the reader from the mouse reset to the menu frame, loading the magazine's tables on the
 * way. The mouse result is kept in the state, where it decides the later mouse set-up and the
 * wording of the last status line. Each loading step prints its status only after its data has
 * been read, so a failure leaves the lines of the finished steps on the screen.
 */
#include "app/start_up.h"

#include <string>
#include <string_view>

#include "data/dos_file_streams.h"
#include "data/text_file_reader.h"
#include "pc/dos_error.h"
#include "screen/menu_drawing.h"
#include "screen/picture_renderer.h"
#include "screen/pictures.h"

namespace mkv::app {

namespace {

// The status lines go into the set-up screen's box, a row each from row 30, dark grey on light
// grey: the colour is set before the first of them and stays set for the mouse line after them.
constexpr int kStatusColumn = 20;
// The space also ends the hex escape: a hex digit directly after FE would be taken into it.
constexpr std::string_view kStatusBullet = "\xFE ";

void PrintStatus(Program& program, int row, std::string_view text) {
    program.screen.MoveCursor(row, kStatusColumn);
    program.screen.PrintLine(std::string(kStatusBullet) + std::string(text));
}

// Runs before the other loaders, because it sets the colour that their status lines rely on.
void LoadCatalogue(Program& program) {
    auto& files = program.machine.Files();
    data::ScopedFile file(files, pc::OrFail(files.Open("MURKVALE.STR", pc::OpenMode::Read)));
    data::TextFileReader reader(files, file.Handle());
    const std::string banner = data::ReadCatalogue(reader, program.magazine.catalogue);
    file.Close();
    program.screen.SetColor(8, 7);
    PrintStatus(program, 30, "Structure file successfully parsed");
    PrintStatus(program, 31, banner);
}

void LoadScreenMap(Program& program) {
    auto& files = program.machine.Files();
    data::ScopedFile file(files, pc::OrFail(files.Open("MURKVALE.MAP", pc::OpenMode::Read)));
    data::TextFileReader reader(files, file.Handle());
    data::ReadScreenMap(reader, program.magazine.screenMap);
    file.Close();
    PrintStatus(program, 32, "Screen mapping loaded");
}

// The first argument carries the call number in and the answer out; 0 in the answer means no
// mouse.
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

void LoadMagazineData(Program& program) {
    LoadCatalogue(program);
    LoadScreenMap(program);
    data::ReadInsults(program.magazine.builtInData, program.magazine.insults);
    PrintStatus(program, 33, "16 Insults read");
}

void StartUp(Program& program) {
    auto& state = program.state;
    ResetMouse(program);
    if (state.mousePresent == 0)
        program.screen.PrintLine("Mouse Driver not present");
    program.screen.SetTextMode();
    program.screen.ClearScreen();
    if (state.mousePresent != 0)
        SetMouseRows(program);
    // The picture must be drawn before loading starts, since the status lines are written over it.
    screen::DrawCrunchedImage(program.machine, screen::SetupScreen.ImageAddress(), 0);
    LoadMagazineData(program);
    PrintStatus(program, 34,
                state.mousePresent != 0 ? "Mouse Driver found" : "No Mouse Drive present");
    // ReadKey gives an empty result while no key is waiting, so this polls until one arrives.
    while (program.machine.ReadKey().empty()) {
    }
    input::ShowMouseCursor(program.mouse, state);
    // The mode is set before the frame is drawn, because the view refers to this same state.
    state.mode = data::kModeMenu;
    screen::DrawFrame(program.view);
}

}  // namespace mkv::app
