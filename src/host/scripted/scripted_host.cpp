#include "host/scripted/scripted_host.h"

#include <cstdio>

#include "pc/cp437.h"
#include "pc/mouse_driver.h"

namespace mkv::host {

ScriptedHost& ScriptedHost::Key(pc::KeyWord key) {
    return Do([key](pc::InputSink& input) { input.KeyTyped(key); });
}

ScriptedHost& ScriptedHost::Text(std::string_view characters) {
    for (const char c : characters) Key(pc::CharacterKey(static_cast<std::uint8_t>(c)));
    return *this;
}

ScriptedHost& ScriptedHost::MoveToCell(int column, int row) {
    // The middle of the cell, as a pointer resting on it would be.
    return Do([column, row](pc::InputSink& input) {
        input.MouseMoved((column - 1) * pc::kMouseUnitsPerCell + 4,
                         (row - 1) * pc::kMouseUnitsPerCell + 4);
    });
}

ScriptedHost& ScriptedHost::Button(int button, bool down) {
    return Do([button, down](pc::InputSink& input) { input.MouseButton(button, down); });
}

ScriptedHost& ScriptedHost::Click(int column, int row) {
    Do([column, row](pc::InputSink& input) {
        input.MouseMoved((column - 1) * pc::kMouseUnitsPerCell + 4,
                         (row - 1) * pc::kMouseUnitsPerCell + 4);
        input.MouseButton(0, true);
    });
    return Button(0, false);
}

ScriptedHost& ScriptedHost::Wait(std::chrono::milliseconds duration) {
    return Do([this, duration](pc::InputSink&) { Advance(duration); });
}

ScriptedHost& ScriptedHost::Do(Step step) {
    steps_.push_back(std::move(step));
    return *this;
}

void ScriptedHost::Advance(std::chrono::milliseconds duration) {
    elapsed_ += duration;
    timeOfDay_ = (timeOfDay_ + duration) % std::chrono::hours(24);
}

std::chrono::milliseconds ScriptedHost::TimeOfDay() { return timeOfDay_; }

bool ScriptedHost::OpenDisplay() {
    displayOpen_ = displayAvailable;
    return displayOpen_;
}

void ScriptedHost::Present(const pc::VideoBytes&) { ++presents_; }

void ScriptedHost::CloseDisplay(std::string_view transcript) {
    displayOpen_ = false;
    transcript_ = transcript;
}

void ScriptedHost::WaitForEvent(std::optional<pc::SteadyTime> deadline, pc::InputSink& input) {
    ++waits_;
    if (!steps_.empty()) {
        Step step = std::move(steps_.front());
        steps_.pop_front();
        step(input);
        return;
    }
    if (!deadline) throw ScriptEnded{};
    if (*deadline > SteadyNow()) {
        Advance(std::chrono::ceil<std::chrono::milliseconds>(*deadline - SteadyNow()));
    }
}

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

std::string ScreenAttributes(const pc::VideoBytes& cells) {
    std::string text;
    for (int row = 1; row <= pc::kScreenRows; ++row) {
        for (int column = 1; column <= pc::kScreenColumns; ++column) {
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02X", pc::CellAt(cells, row, column).attribute);
            text += hex;
        }
        text += "\n";
    }
    return text;
}

}  // namespace mkv::host
