/*
 * Plays a script of input to the program on a simulated clock. The builder calls queue steps, and
 * WaitForEvent works through them from the front, at most one a call, either handing input to the
 * sink or moving the time on. The display calls only record what they were given, for a look
 * afterwards.
 */
#include "host/scripted/scripted_host.h"

#include "pc/cp437.h"
#include "pc/mouse_driver.h"

namespace mkv::host {

ScriptedHost& ScriptedHost::Key(pc::KeyWord key) {
    return Do([key](pc::InputSink& input) { input.KeyTyped(key); });
}

// Queues one step per character, with no scan code given.
ScriptedHost& ScriptedHost::Text(std::string_view characters) {
    for (const char c : characters) Key(pc::CharacterKey(static_cast<std::uint8_t>(c)));
    return *this;
}

ScriptedHost& ScriptedHost::MoveToCell(int column, int row) {
    // The middle of the cell, as a pointer resting on it would be.
    return Do([column, row](pc::InputSink& input) {
        // Cells count from 1: with 8 units to a cell, column 3 gives 2 * 8 + 4 = 20.
        input.MouseMoved((column - 1) * pc::kMouseUnitsPerCell + 4,
                         (row - 1) * pc::kMouseUnitsPerCell + 4);
    });
}

ScriptedHost& ScriptedHost::Button(int button, bool down) {
    return Do([button, down](pc::InputSink& input) { input.MouseButton(button, down); });
}

ScriptedHost& ScriptedHost::Click(int column, int row) {
    // A person's click holds the button for a tenth of a second or less.
    constexpr auto kHold = std::chrono::milliseconds(80);
    return MoveToCell(column, row).Button(0, true).Wait(kHold).Button(0, false);
}

ScriptedHost& ScriptedHost::Wait(std::chrono::milliseconds duration) {
    // The empty action marks a step as a wait; WaitForEvent tells the two kinds apart by it.
    steps_.push_back({{}, duration});
    return *this;
}

ScriptedHost& ScriptedHost::Do(Step step) {
    steps_.push_back({std::move(step), {}});
    return *this;
}

void ScriptedHost::Advance(std::chrono::nanoseconds duration) {
    elapsed_ += duration;
    const auto sinceMidnight = timeOfDayExact_ + duration;
    // The remainder wraps past midnight: 23:59:59 and two seconds more give 00:00:01.
    timeOfDayExact_ = sinceMidnight % std::chrono::hours(24);
}

std::chrono::milliseconds ScriptedHost::TimeOfDay() {
    // Only the result is rounded down; the exact time is kept, so advances shorter than a
    // millisecond still add up.
    return std::chrono::floor<std::chrono::milliseconds>(timeOfDayExact_);
}

bool ScriptedHost::OpenDisplay() {
    displayOpen_ = displayAvailable;
    return displayOpen_;
}

void ScriptedHost::Present(const pc::VideoBytes& cells,
                           std::optional<pc::CellPosition> mouseCursor) {
    ++presents_;
    presentedCells_ = cells;
    presentedCursor_ = mouseCursor;
}

void ScriptedHost::CloseDisplay(std::string_view transcript) {
    displayOpen_ = false;
    transcript_ = transcript;
}

void ScriptedHost::WaitForEvent(std::optional<pc::SteadyTime> deadline, pc::InputSink& input) {
    ++waits_;
    // A deadline already past counts as no time left, so the clock never runs backwards here.
    const auto untilDeadline =
        deadline ? std::optional(std::max(*deadline - SteadyNow(), std::chrono::nanoseconds(0)))
                 : std::nullopt;
    if (steps_.empty()) {
        // With no step left and no deadline, nothing could end this wait, so the script's end is
        // thrown to the caller.
        if (!untilDeadline)
            throw ScriptEnded{};
        Advance(*untilDeadline);
        return;
    }
    Scripted& front = steps_.front();
    if (front.action) {
        // Moved out and taken off the queue before it runs, so the action may queue further steps,
        // and `front` is not used after the pop.
        Step action = std::move(front.action);
        steps_.pop_front();
        action(input);
        return;
    }
    // The deadline comes first, so the step is split: 80 ms with a deadline in 55 ms advances 55
    // and leaves 25 for the next call.
    if (untilDeadline && *untilDeadline < front.wait) {
        Advance(*untilDeadline);
        front.wait -= *untilDeadline;
        return;
    }
    Advance(front.wait);
    steps_.pop_front();
}

// Rows and columns count from 1, and lastColumn is included.
std::string RowText(const pc::VideoBytes& cells, int row, int firstColumn, int lastColumn) {
    std::string text;
    for (int column = firstColumn; column <= lastColumn; ++column) {
        pc::AppendUtf8(text, pc::Cp437ToUnicode(pc::CellAt(cells, row, column).character));
    }
    return text;
}

std::string ScreenGlyphs(const pc::VideoBytes& cells) {
    std::string text;
    for (int row = 1; row <= pc::kScreenRows; ++row) text += RowText(cells, row) + "\n";
    return text;
}

}  // namespace mkv::host
