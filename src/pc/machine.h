#pragma once
// The emulated PC: the devices and services the program is written against, and nothing
// else. The program polls (a key read, the mouse position, the clock). A loop that comes round
// twice with nothing changed anywhere (no other answer, no cell on screen) means the program is
// waiting: the PC then shows the screen and gives the time slice back to the host until input
// arrives or, when the program watches the clock, the next tick. Once round is not enough: a
// loop such as the wait that empties the keyboard ends after one round that finds nothing, and
// input that came while it stood blocked would be thrown away by it. So a waiting reader costs
// no CPU, input that comes while it waits is acted on, and the answer a poll gives is never
// changed by the wait.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "pc/dos_files.h"
#include "pc/host.h"
#include "pc/keyboard_buffer.h"
#include "pc/mouse_driver.h"
#include "pc/video_adapter.h"

namespace mkv::pc {

struct FarPointer {
    std::uint16_t segment = 0;
    std::uint16_t offset = 0;
};

class Machine final : private InputSink, private DiskActivity {
  public:
    explicit Machine(Host& host);

    VideoAdapter& Video() { return video_; }
    KeyboardBuffer& Keyboard() { return keyboard_; }
    MouseDriver& Mouse() { return mouse_; }
    DosFiles& Files() { return files_; }
    Host& HostMachine() { return host_; }

    // The 80 x 50 colour text mode; fails with "Illegal function call" without a display.
    void SetTextMode80x50();
    // Back to the mode in force at start (with the display closed, if it was opened).
    void RestoreStartMode();

    // The one-key read that never waits: "" when no key is waiting, one character, or
    // character 0 and the scan code for an extended key.
    std::string ReadKey();
    // Time of day in seconds since midnight, to the hundredth, advancing in clock ticks.
    double ReadClock();
    // The interrupt table entry for a vector.
    FarPointer InterruptVector(std::uint8_t number) const { return vectors_[number]; }
    void SetInterruptVector(std::uint8_t number, FarPointer entry) { vectors_[number] = entry; }
    // Software interrupt; only 33h (the mouse driver) is installed. A call through an empty
    // vector would crash a real PC; here it does nothing.
    void Interrupt(std::uint8_t number, Registers& registers);
    // Wait without polling, for the given time (input that arrives meanwhile is buffered).
    void Pause(std::chrono::milliseconds duration);

    // Standard output, as DOS function 09h and the runtime's PRINT give it: to the redirection
    // target when standard output is redirected, else onto the screen at the print position.
    void WriteConsole(std::string_view bytes);
    bool StdinRedirected() { return host_.StdinRedirected(); }
    bool StdoutRedirected() { return host_.StdoutRedirected(); }

    // Show the screen now if it changed: the program is about to stop drawing.
    void Present();

  private:
    // Input that arrives is news: the next poll must not wait before the program has seen it.
    void KeyTyped(KeyWord key) override {
        keyboard_.Push(key);
        ++progress_;
    }
    void MouseMoved(int x, int y) override {
        mouse_.NotifyMoved(x, y);
        ++progress_;
    }
    void MouseButton(int button, bool down) override {
        mouse_.NotifyButton(button, down);
        ++progress_;
    }
    void DisplayLost() override { displayOpen_ = false; }

    // A PC shows what is drawn as it is drawn, even to a program that does not poll: reaching
    // for the disk shows it at once, and a long run of blocks at the display's frame rate.
    void FileReached() override { LookAndPresent(true); }
    void BlockMoved() override { LookAndPresent(false); }

    enum PollKind { kKeyPoll, kMousePoll, kClockPoll, kPollKinds };
    struct LastPoll {
        bool seen = false;
        std::uint64_t answer = 0;
        std::uint64_t progress = 0;  // progress_ when it was given
        bool repeated = false;       // it was the answer before it again, with nothing between
    };
    void Polled(PollKind kind, std::uint64_t answer);
    // Whether anything was drawn since the screen was last remembered: news, to be shown.
    bool LookAtScreen();
    // The screen as it stands now, to compare the next look with.
    void Remember();
    // Looks, shows what is to be shown, then remembers: the picture goes out before the copy.
    void LookAndPresent(bool now);
    // Shows what is to be shown: now, or when the display's next frame is due.
    void PresentIfDue(bool now);
    // The screen to the host.
    void Show();
    SteadyTime NextClockTick();

    Host& host_;
    VideoAdapter video_;
    KeyboardBuffer keyboard_;
    MouseDriver mouse_;
    DosFiles files_;
    std::array<FarPointer, 256> vectors_{};

    std::uint8_t startMode_;
    int startRows_;
    bool displayOpen_ = false;
    std::string transcript_;

    // Idle detection and presentation.
    std::array<LastPoll, kPollKinds> polls_{};
    std::uint64_t progress_ = 0;  // counts every new answer and every change on screen
    std::uint64_t keysRead_ = 0;  // each key read is a new answer, even the same key again
    VideoBytes lastSeen_{};
    std::uint64_t lastSeenWrites_ = 0;  // the video adapter's count of writes when remembered
    std::optional<CellPosition> lastCursor_;
    bool unpresented_ = false;
    SteadyTime lastPresent_{};
};

}  // namespace mkv::pc
