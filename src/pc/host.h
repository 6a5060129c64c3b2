#pragma once
// The real machine the emulated PC is shown on. The PC calls the host; the host hands input
// back through the InputSink it is given while the PC waits.

#include <chrono>
#include <optional>
#include <string_view>

#include "pc/keyboard_buffer.h"
#include "pc/text_cell.h"

namespace mkv::pc {

using SteadyTime = std::chrono::steady_clock::time_point;

// What the host reports of the user. Mouse positions are in driver units (8 to a cell).
class InputSink {
  public:
    virtual void KeyTyped(KeyWord key) = 0;
    virtual void MouseMoved(int x, int y) = 0;
    virtual void MouseButton(int button, bool down) = 0;
    // The display is gone for good (the user gave up on a terminal too small for it): what the
    // program writes from now on goes to standard output, as without a display.
    virtual void DisplayLost() = 0;

  protected:
    ~InputSink() = default;
};

// Ending the program from outside: a signal, or the user closing the display (signal
// kDisplayClosed). The PC unwinds as for a failure, without the report; the entry ends the
// process the way the signal asks, and after a closed display as the program's own end does.
struct Interrupted {
    int signal;
};
inline constexpr int kDisplayClosed = 0;

class Host {
  public:
    virtual ~Host() = default;

    // The 80 x 50 colour text display. False when none can be had: the program then fails
    // with "Illegal function call".
    virtual bool OpenDisplay() = 0;
    // Show the buffer, and the mouse driver's text cursor on its cell while the driver shows
    // it (a host whose display has a pointer of its own may leave it out). Called often; a host
    // sends only what changed.
    virtual void Present(const VideoBytes& cells, std::optional<CellPosition> mouseCursor) = 0;
    // Back to what the user had before, with the transcript (what the program wrote to standard
    // output while it stood on the display) left readable there.
    virtual void CloseDisplay(std::string_view transcript) = 0;

    // Block until input arrives, the deadline passes or the host needs the PC's attention,
    // handing what arrived to the sink. May throw Interrupted.
    virtual void WaitForEvent(std::optional<SteadyTime> deadline, InputSink& input) = 0;
    virtual SteadyTime SteadyNow() = 0;
    // Local time of day: milliseconds since midnight.
    virtual std::chrono::milliseconds TimeOfDay() = 0;

    virtual bool HasMouse() = 0;

    virtual bool StdinRedirected() = 0;
    virtual bool StdoutRedirected() = 0;
    virtual void WriteStdout(std::string_view bytes) = 0;
};

}  // namespace mkv::pc
