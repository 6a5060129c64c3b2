#include "app/main_loop.h"

#include "app/navigation.h"
#include "app/open_article.h"
#include "data/screen_map.h"
#include "input/mouse_call.h"
#include "screen/insult.h"
#include "screen/menu_drawing.h"

namespace mkv::app {

namespace {

constexpr std::string_view kQuitTarget = "**QUIT";
constexpr std::string_view kConfigTarget = "**CONFIG";

// The variables of one pass.
struct Pass {
    std::string lastKey;
    std::int16_t buttons = 0;
    std::int16_t mouseX = 0;
    std::int16_t mouseY = 0;
    int clickColumn = 0;  // from 0
    int clickRow = 1;     // from 1
};

std::string Extended(char scanLetter) {
    return std::string{'\0', scanLetter};
}

bool IsMenu(const data::AppState& state) {
    return state.mode == data::kModeMenu;
}
bool IsReader(const data::AppState& state) {
    return state.mode == data::kModeReader;
}
bool Repeats(std::int16_t hotspot) {
    return hotspot == 5 || hotspot == 8;
}

struct MouseState {
    std::int16_t buttons = 0, x = 0, y = 0;
};

MouseState AskMouse(Program& program) {
    std::int16_t m1 = 3, m2 = 0, m3 = 0, m4 = 0;
    input::MouseCall(program.mouse, m1, m2, m3, m4);
    return {m2, m3, m4};
}

// A held arrow repeats at about a keyboard's rate: one step per clock tick, 18 a second.
void WaitForNextTick(Program& program) {
    const double start = program.machine.ReadClock();
    while (program.machine.ReadClock() == start) {
    }
}

void DrainWait(Program& program) {
    const bool repeating = Repeats(program.state.hotspot);
    bool paced = false;
    for (;;) {
        const MouseState mouse = AskMouse(program);
        if (repeating && mouse.buttons != 0 && !paced) {
            WaitForNextTick(program);
            paced = true;
        }
        const bool released = repeating || mouse.buttons == 0;
        const bool keyRead = !program.machine.ReadKey().empty();
        if (released && !keyRead)
            return;
    }
}

void InputWait(Program& program, Pass& pass) {
    for (;;) {
        if (program.state.mousePresent != 0) {
            const MouseState mouse = AskMouse(program);
            pass.buttons = mouse.buttons;
            pass.mouseX = mouse.x;
            pass.mouseY = mouse.y;
        }
        pass.lastKey = program.machine.ReadKey();
        if (pass.buttons != 0 || !pass.lastKey.empty())
            return;
    }
}

// A click acts when its button is released; on the arrows it acts at once, every pass.
void ReleaseWait(Program& program) {
    if (Repeats(program.state.hotspot))
        return;
    while (AskMouse(program).buttons != 0) {
    }
}

TitledEntries TitledIn(const Program& program, std::int16_t section) {
    TitledEntries titled{};
    for (int entry = 1; entry <= kEntriesPerSection; ++entry) {
        titled[static_cast<std::size_t>(entry)] =
            !program.magazine.catalogue.Entry(section, entry).title.empty();
    }
    return titled;
}

void ReturnToMenu(Program& program) {
    auto& state = program.state;
    state.mode = data::kModeMenu;
    screen::DrawFrame(program.view);
    state.panelDrawn = 0;
    state.currentSection = state.savedSection;
    screen::DrawContents(program.view);
}

void ChangeSection(Program& program, std::int16_t section) {
    auto& state = program.state;
    state.handled = 1;
    state.currentSection = section;
    state.currentEntry = EntryForSection(state.currentEntry, TitledIn(program, section));
    screen::DrawFrame(program.view);
    screen::DrawContents(program.view);
}

void ScrollReader(Program& program, std::int32_t topLine) {
    screen::EraseScrollMarker(program.view);
    program.state.topLine = topLine;
    screen::DrawContents(program.view);
}

// Steps 7 to 14: the keys, and the arrows and page hot-spots that do what keys do.
void KeyCommands(Program& program, Pass& pass) {
    auto& state = program.state;
    const std::string& key = pass.lastKey;
    if (key == "\r" || key == " ") {
        state.handled = 1;
        if (IsMenu(state)) {
            screen::DrawContents(program.view);
            pass.clickColumn = 18;
            pass.clickRow = state.currentEntry + 16;
            pass.buttons = 1;
        }
    }
    if (key == "\x1b") {
        state.handled = 1;
        if (IsMenu(state) && state.currentSection == 0) {
            state.quitRequested = "YES";
        } else if (IsMenu(state)) {
            state.currentSection = 0;
            state.panelDrawn = 0;
            screen::DrawFrame(program.view);
        } else {
            ReturnToMenu(program);
        }
    }
    if (key == Extended('K') && IsMenu(state))
        ChangeSection(program, SectionLeft(state.currentSection));
    if (key == Extended('M') && IsMenu(state))
        ChangeSection(program, SectionRight(state.currentSection));
    const std::int16_t hotspot = state.hotspot;
    if (IsReader(state) && (key == Extended('Q') || hotspot == 1 || hotspot == 7)) {
        state.handled = 1;
        ScrollReader(program, ClampTopLine(state.topLine + kPageStep, state.lineCount));
    }
    if (IsReader(state) && (key == Extended('I') || hotspot == 2 || hotspot == 6)) {
        state.handled = 1;
        ScrollReader(program, LineUp(state.topLine, kPageStep));
    }
    if (key == Extended('H') || hotspot == 5) {
        state.handled = 1;
        if (IsReader(state)) {
            ScrollReader(program, LineUp(state.topLine, 1));
        } else {
            state.currentEntry =
                PreviousEntry(state.currentEntry, TitledIn(program, state.currentSection));
            screen::DrawContents(program.view);
        }
    }
    if (key == Extended('P') || hotspot == 8) {
        state.handled = 1;
        if (IsReader(state)) {
            ScrollReader(program, ClampTopLine(state.topLine + 1, state.lineCount));
        } else {
            state.currentEntry =
                NextEntry(state.currentEntry, TitledIn(program, state.currentSection));
            screen::DrawContents(program.view);
        }
    }
}

// Step 15.
void HotSpotButtons(Program& program) {
    auto& state = program.state;
    if (IsMenu(state) && state.hotspot >= 1 && state.hotspot <= 4) {
        state.currentEntry = 1;
        screen::DrawContents(program.view);
        screen::DrawFrame(program.view);
    } else if (IsReader(state) && state.hotspot > 4) {
        screen::DrawContents(program.view);
    } else if (IsReader(state) && state.hotspot == 4) {
        ReturnToMenu(program);
    }
}

void ActivateEntry(Program& program) {
    const auto& state = program.state;
    const auto& entry = program.magazine.catalogue.Entry(state.currentSection, state.currentEntry);
    if (entry.target == kQuitTarget)
        throw EndProgram{};
    if (entry.target == kConfigTarget)
        ConfigCommand(program);
    if (!entry.title.empty() && entry.target.substr(0, 2) != "**" && entry.target != "--") {
        OpenArticle(program);
    }
}

// Step 16: clicks on the entry list.
void ListRowRule(Program& program, const Pass& pass) {
    auto& state = program.state;
    if (!IsMenu(state) || state.currentSection < 1 || state.currentSection > 4 ||
        pass.buttons <= 0 || pass.clickColumn < 18 || pass.clickColumn > 62 || pass.clickRow < 17 ||
        pass.clickRow > 30) {
        return;
    }
    const auto clickEntry = static_cast<std::int16_t>(pass.clickRow - 16);
    if (clickEntry != state.currentEntry) {
        state.currentEntry = clickEntry;
        screen::DrawContents(program.view);
        state.handled = 1;
        return;
    }
    ActivateEntry(program);
}

void RunPass(Program& program) {
    auto& state = program.state;
    Pass pass;
    state.handled = 0;
    if (state.mousePresent != 0)
        DrainWait(program);
    InputWait(program, pass);
    state.hotspot = 0;
    const input::ClickCell cell = input::CellOfPosition(pass.mouseX, pass.mouseY);
    pass.clickColumn = cell.column;
    pass.clickRow = cell.row;
    if (pass.buttons != 0) {
        state.hotspot =
            data::HotSpotAt(program.magazine.screenMap, pass.clickRow, pass.clickColumn);
        if (IsMenu(state) && state.hotspot >= 1 && state.hotspot <= 4)
            state.currentSection = state.hotspot;
    }
    if (state.mousePresent != 0)
        ReleaseWait(program);
    KeyCommands(program, pass);
    HotSpotButtons(program);
    ListRowRule(program, pass);
    if (state.mousePresent != 0 && pass.buttons != 0 && state.hotspot == 0) {
        screen::ShowInsult(program.view);
    }
}

}  // namespace

void ConfigCommand(Program&) {}

void RunMainLoop(Program& program) {
    do {
        RunPass(program);
    } while (program.state.quitRequested != "YES");
}

}  // namespace mkv::app
