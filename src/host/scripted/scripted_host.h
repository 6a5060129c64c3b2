#pragma once
// A host that plays a script: each time the PC waits, the next step of the script happens
// (keys typed, the mouse moved or clicked, time passing). When the script is used up and the
// PC would wait for input, the run ends with ScriptEnded. Time moves only when the script or
// a deadline moves it, so tests never sleep.

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "pc/host.h"

namespace mkv::host {

struct ScriptEnded {};

class ScriptedHost final : public pc::Host {
  public:
    using Step = std::function<void(pc::InputSink&)>;

    // Settings of the machine being simulated.
    bool hasMouse = true;
    bool displayAvailable = true;
    bool stdinRedirected = false;
    bool stdoutRedirected = false;

    // The script. Each call queues one step; a step happens at one wait of the PC.
    ScriptedHost& Key(pc::KeyWord key);
    ScriptedHost& Text(std::string_view characters);  // one step per character
    ScriptedHost& MoveToCell(int column, int row);    // counted from 1
    ScriptedHost& Button(int button, bool down);
    // Moves to the cell and presses the left button, holds it as a hand does, then releases it.
    ScriptedHost& Click(int column, int row);
    // Time passes; the PC's deadlines inside it are kept, as a clock tick falls on time.
    ScriptedHost& Wait(std::chrono::milliseconds duration);
    ScriptedHost& Do(Step step);
    bool ScriptDone() const { return steps_.empty(); }

    void SetTimeOfDay(std::chrono::milliseconds sinceMidnight) { timeOfDayExact_ = sinceMidnight; }
    void Advance(std::chrono::nanoseconds duration);

    // What the PC did.
    const std::string& Stdout() const { return stdout_; }
    const std::string& Transcript() const { return transcript_; }
    bool DisplayOpen() const { return displayOpen_; }
    int Presents() const { return presents_; }
    // What the last Present showed.
    const pc::VideoBytes& PresentedCells() const { return presentedCells_; }
    std::optional<pc::CellPosition> PresentedCursor() const { return presentedCursor_; }
    int Waits() const { return waits_; }

    // pc::Host
    bool OpenDisplay() override;
    void Present(const pc::VideoBytes& cells, std::optional<pc::CellPosition> mouseCursor) override;
    void CloseDisplay(std::string_view transcript) override;
    void WaitForEvent(std::optional<pc::SteadyTime> deadline, pc::InputSink& input) override;
    pc::SteadyTime SteadyNow() override { return pc::SteadyTime(elapsed_); }
    std::chrono::milliseconds TimeOfDay() override;
    bool HasMouse() override { return hasMouse; }
    bool StdinRedirected() override { return stdinRedirected; }
    bool StdoutRedirected() override { return stdoutRedirected; }
    void WriteStdout(std::string_view bytes) override { stdout_.append(bytes); }

  private:
    struct Scripted {
        Step action;  // or, when empty, time passing:
        std::chrono::nanoseconds wait{0};
    };
    std::deque<Scripted> steps_;
    std::chrono::nanoseconds elapsed_{0};
    std::chrono::nanoseconds timeOfDayExact_{std::chrono::hours(10)};
    std::string stdout_;
    std::string transcript_;
    bool displayOpen_ = false;
    int presents_ = 0;
    pc::VideoBytes presentedCells_{};
    std::optional<pc::CellPosition> presentedCursor_;
    int waits_ = 0;
};

// The screen's glyphs as UTF-8, one row a line: a screen a test failure can show.
std::string ScreenGlyphs(const pc::VideoBytes& cells);
// One row's glyphs, columns counted from 1.
std::string RowText(const pc::VideoBytes& cells, int row, int firstColumn = 1, int lastColumn = 80);

}  // namespace mkv::host
