#include "screen/insult.h"

#include <array>
#include <string>

#include "screen/menu_drawing.h"

namespace mkv::screen {

namespace {

constexpr int kInsults = 16;
constexpr int kFirstRow = 46;
constexpr int kLastColumn = 75;
constexpr int kWidestStep = 69;

// One step of the slide lasts until the clock moves on; a reading below the start is the
// clock passing midnight, which ends the step as well.
void WaitForTick(pc::Machine& machine) {
    const double start = machine.ReadClock();
    for (;;) {
        const double now = machine.ReadClock();
        if (now > start + 0.01 || now < start)
            return;
    }
}

void WaitForUser(View& view) {
    if (view.state.mousePresent == 0)
        return;
    for (;;) {
        std::int16_t m1 = 3, m2 = 0, m3 = 0, m4 = 0;
        input::MouseCall(view.mouse, m1, m2, m3, m4);
        const bool keyRead = !view.machine.ReadKey().empty();
        if (m2 != 0 || keyRead)
            return;
    }
}

}  // namespace

void ShowInsult(View& view) {
    auto& state = view.state;
    if (++state.insultIndex > kInsults)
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
            WaitForTick(view.machine);
            for (int j = 0; j < 3; ++j) {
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
