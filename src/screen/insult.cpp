/*
 * Runs a blocking animation over three rows and then repaints what it covered. Nothing is saved
 * from the screen beforehand: DrawFrame and then DrawContents rebuild it from the state.
 */
#include "screen/insult.h"

#include <array>
#include <string>

#include "input/clock.h"
#include "screen/menu_drawing.h"

namespace mkv::screen {

namespace {

constexpr int kFirstRow = 46;
constexpr int kLastColumn = 75;
constexpr int kWidestStep = 69;

void WaitForUser(View& view) {
    if (view.state.mousePresent == 0)
        return;
    for (;;) {
        // Both devices are asked on every turn, so a key typed together with the click is read
        // here too.
        const bool pressed = input::AskMouse(view.mouse).buttons != 0;
        const bool keyRead = !view.machine.ReadKey().empty();
        if (pressed || keyRead)
            return;
    }
}

}  // namespace

void ShowInsult(View& view) {
    auto& state = view.state;
    if (++state.insultIndex > data::kInsults)
        state.insultIndex = 1;
    // Each line padded so that every step can take as many characters as it asks for.
    std::array<std::string, 3> lines;
    for (int j = 0; j < 3; ++j) {
        lines[static_cast<std::size_t>(j)] =
            view.magazine.insults.Line(state.insultIndex, j + 1) + std::string(80, ' ');
    }
    if (state.handled == 0) {
        input::HideMouseCursor(view.mouse, state);
        view.text.SetColor(8, 7);
        for (int k = 1; k <= kWidestStep; k += 2) {
            input::WaitForNextTick(view.machine);  // each step lasts one tick
            for (int j = 0; j < 3; ++j) {
                // Step k prints k characters from column 76 - k, so the text always ends in column
                // 75: k = 1 starts in column 75, k = 69 in column 7.
                view.text.MoveCursor(kFirstRow + j, kLastColumn + 1 - k);
                view.text.PrintText(std::string_view(lines[static_cast<std::size_t>(j)])
                                        .substr(0, static_cast<std::size_t>(k)));
            }
        }
        WaitForUser(view);
        DrawFrame(view);
        DrawContents(view);
    }
    input::ShowMouseCursor(view.mouse, state);
}

}  // namespace mkv::screen
