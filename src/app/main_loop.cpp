/*
 * Drives the menu and the article reader, pass by pass, until the user quits. RunPass waits for a
 * key or a mouse button, finds the cell and hot-spot of a click, then runs the key, button and
 * list rules in turn. Each rule reads program.state as the earlier ones left it. Enter in the menu
 * becomes a click on the highlighted row, so the key rule must run before the list rule. Quitting
 * goes through quitRequested, tested between passes, or through a thrown EndProgram.
 */
#include "app/main_loop.h"

#include "app/navigation.h"
#include "app/open_article.h"
#include "data/screen_map.h"
#include "input/clock.h"
#include "input/mouse_call.h"
#include "pc/keyboard_buffer.h"
#include "screen/insult.h"
#include "screen/layout.h"
#include "screen/menu_drawing.h"

namespace mkv::app {

namespace {

constexpr std::string_view kQuitTarget = "**QUIT";
constexpr std::string_view kConfigTarget = "**CONFIG";
constexpr std::string_view kEnter = "\r";
constexpr std::string_view kSpace = " ";
constexpr std::string_view kEsc = "\x1b";

// The variables of one pass.
struct Pass {
    std::string lastKey;
    std::int16_t buttons = 0;
    std::int16_t mouseX = 0;
    std::int16_t mouseY = 0;
    int clickColumn = 0;  // from 0
    int clickRow = 1;     // from 1
};

// An extended key as the key read gives it: character 0, then the scan code.
std::string Extended(std::uint8_t scanCode) {
    // The braces make a list of two characters; built from a C string instead, the text would end
    // at the leading zero.
    return std::string{'\0', static_cast<char>(scanCode)};
}

bool IsMenu(const data::AppState& state) {
    return state.mode == data::kModeMenu;
}
bool IsReader(const data::AppState& state) {
    return state.mode == data::kModeReader;
}
bool IsButton(data::HotSpot hotspot) {
    return hotspot >= data::hot::kFirstButton && hotspot <= data::hot::kLastButton;
}
// The arrows act while their button is held, pass after pass.
bool Repeats(data::HotSpot hotspot) {
    return hotspot == data::hot::kUpArrows || hotspot == data::hot::kDownArrows;
}

// Clears what the last pass left over: waits until no button is down and no key is left to read,
// discarding the keys. After an arrow hot-spot a held button does not block, so InputWait sees it
// still down and the arrow acts again.
void DrainWait(Program& program) {
    const bool repeating = Repeats(program.state.hotspot);
    bool paced = false;
    for (;;) {
        const input::MouseReport mouse = input::AskMouse(program.mouse);
        // A held arrow repeats at about a keyboard's rate: 18 steps a second.
        if (repeating && mouse.buttons != 0 && !paced) {
            input::WaitForNextTick(program.machine);
            paced = true;
        }
        const bool released = repeating || mouse.buttons == 0;
        const bool keyRead = !program.machine.ReadKey().empty();
        if (released && !keyRead)
            return;
    }
}

// With no mouse the buttons stay 0, so only a key ends the wait. A key and a button found in the
// same round are both kept for this pass.
void InputWait(Program& program, Pass& pass) {
    for (;;) {
        if (program.state.mousePresent != 0) {
            const input::MouseReport mouse = input::AskMouse(program.mouse);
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
    while (input::AskMouse(program.mouse).buttons != 0) {
    }
}

// Slot 0 stays false, as entries are counted from 1.
TitledEntries TitledIn(const Program& program, std::int16_t section) {
    TitledEntries titled{};
    for (int entry = 1; entry <= data::kEntriesPerSection; ++entry) {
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

// Does no clamping: callers pass topLine through ClampTopLine or LineUp. The marker is erased
// before topLine changes, while the state still holds the old position.
void ScrollReader(Program& program, std::int32_t topLine) {
    screen::EraseScrollMarker(program.view);
    program.state.topLine = topLine;
    screen::DrawContents(program.view);
}

// Steps 7 to 14: the keys, and the arrows and page hot-spots that do what keys do.
void KeyCommands(Program& program, Pass& pass) {
    // These are separate tests, not one chain, and the mode is read afresh. If Esc has just left
    // the reader, a page hot-spot clicked in the same pass no longer scrolls.
    auto& state = program.state;
    const std::string& key = pass.lastKey;
    if (key == kEnter || key == kSpace) {
        state.handled = 1;
        if (IsMenu(state)) {
            screen::DrawContents(program.view);
            // A click on the highlighted row, which the list-row rule takes.
            pass.clickColumn = screen::kListColumn;
            // In section 0 this click has no effect, since ListRowRule wants a section from 1 up.
            pass.clickRow = screen::ListRowOf(state.currentEntry);
            pass.buttons = 1;
        }
    }
    // Esc goes up one level at a time: from an article to the menu, from a section to section 0,
    // and from there out. An article that returns to section 3 takes three presses to quit.
    if (key == kEsc) {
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
    if (key == Extended(pc::scan::kLeft) && IsMenu(state))
        ChangeSection(program, SectionLeft(state.currentSection));
    if (key == Extended(pc::scan::kRight) && IsMenu(state))
        ChangeSection(program, SectionRight(state.currentSection));
    const data::HotSpot hotspot = state.hotspot;
    if (IsReader(state) &&
        (key == Extended(pc::scan::kPageDown) || hotspot == data::hot::kNextPageButton ||
         hotspot == data::hot::kPageDownTrack)) {
        state.handled = 1;
        ScrollReader(program, ClampTopLine(state.topLine + kPageStep, state.lineCount));
    }
    if (IsReader(state) &&
        (key == Extended(pc::scan::kPageUp) || hotspot == data::hot::kPreviousPageButton ||
         hotspot == data::hot::kPageUpTrack)) {
        state.handled = 1;
        ScrollReader(program, LineUp(state.topLine, kPageStep));
    }
    if (key == Extended(pc::scan::kUp) || hotspot == data::hot::kUpArrows) {
        state.handled = 1;
        if (IsReader(state)) {
            ScrollReader(program, LineUp(state.topLine, 1));
        } else {
            state.currentEntry =
                PreviousEntry(state.currentEntry, TitledIn(program, state.currentSection));
            screen::DrawContents(program.view);
        }
    }
    if (key == Extended(pc::scan::kDown) || hotspot == data::hot::kDownArrows) {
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
    // RunPass has already made a clicked menu button the current section, so only the entry is
    // reset here. In the reader the second test takes every code above kLastButton, so the return
    // button is reached only with a code no higher than that.
    auto& state = program.state;
    if (IsMenu(state) && IsButton(state.hotspot)) {
        state.currentEntry = 1;
        screen::DrawContents(program.view);
        screen::DrawFrame(program.view);
    } else if (IsReader(state) && state.hotspot > data::hot::kLastButton) {
        screen::DrawContents(program.view);
    } else if (IsReader(state) && state.hotspot == data::hot::kReturnButton) {
        ReturnToMenu(program);
    }
}

// "**QUIT" unwinds through EndProgram to Run, which treats it as a normal end. "**CONFIG" runs its
// command and then fails the last test because of its "**". An entry without a title, or with the
// target "--", opens nothing.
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

// Whether a click falls on the entry list. The rule takes the list's columns as the click's
// column counted from 0, so it reaches one cell further right than the list is drawn.
bool OnTheList(const Pass& pass) {
    return pass.clickColumn >= screen::kListColumn && pass.clickColumn <= screen::kListLastColumn &&
           pass.clickRow >= screen::ListRowOf(1) &&
           pass.clickRow <= screen::ListRowOf(data::kEntriesPerSection);
}

// Step 16: clicks on the entry list.
void ListRowRule(Program& program, const Pass& pass) {
    auto& state = program.state;
    if (!IsMenu(state) || state.currentSection < 1 || state.currentSection > data::kSections ||
        pass.buttons <= 0 || !OnTheList(pass)) {
        return;
    }
    const auto clickEntry = static_cast<std::int16_t>(screen::EntryOfListRow(pass.clickRow));
    // A row that is not current is only selected, titled or not. With entry 2 current, a click on
    // entry 5 makes 5 current, and the next click there activates it.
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
    // Cleared only now, because DrainWait needs the last pass's hot-spot to tell a held arrow. A
    // pass with only a key keeps kNone.
    state.hotspot = data::hot::kNone;
    // A key alone gets a cell as well, but ListRowRule ignores it while buttons is 0, and Enter or
    // Space in the menu puts its own over it.
    const input::ClickCell cell = input::CellOfPosition(pass.mouseX, pass.mouseY);
    pass.clickColumn = cell.column;
    pass.clickRow = cell.row;
    if (pass.buttons != 0) {
        state.hotspot =
            data::HotSpotAt(program.magazine.screenMap, pass.clickRow, pass.clickColumn);
        // A button's hot-spot code is used as the section number itself, so the two numberings
        // have to match.
        if (IsMenu(state) && IsButton(state.hotspot))
            state.currentSection = state.hotspot;
    }
    if (state.mousePresent != 0)
        ReleaseWait(program);
    KeyCommands(program, pass);
    HotSpotButtons(program);
    ListRowRule(program, pass);
    if (state.mousePresent != 0 && pass.buttons != 0 && state.hotspot == data::hot::kNone) {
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
