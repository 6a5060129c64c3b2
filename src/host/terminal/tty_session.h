#pragma once
// The terminal while the reader is shown on it: curses on the controlling terminal, the
// alternate screen, the cursor hidden, mouse reports on. Every change pushes its own undo, and
// closing pops them, so the terminal is left as it was found whichever way the reader ends.
// Open and Close are safe to call twice.

#include <termios.h>

#include <functional>
#include <string>
#include <vector>

namespace mkv::host {

struct TerminalSize {
    int width = 0;   // columns
    int height = 0;  // rows
};

class TtySession {
  public:
    explicit TtySession(int ttyFd) : fd_(ttyFd) {}
    ~TtySession() { Close(); }
    TtySession(const TtySession&) = delete;
    TtySession& operator=(const TtySession&) = delete;

    // False, with a reason, when the terminal cannot be driven (a type terminfo does not know,
    // or one without cursor addressing).
    bool Open(bool withMouse, std::string& whyNot);
    void Close();
    bool IsOpen() const { return screen_ != nullptr; }
    // Without the display, keys are still read one at a time and not echoed: the line modes
    // alone, undone on Close like every other mode. Does nothing while the display is open.
    void EnterKeyMode();

    // Ctrl-Z: the terminal goes back to the shell while the process is stopped, and comes
    // back in the reader's modes (with everything to be drawn again) once it continues.
    void Suspend();
    // The window's size as the terminal has it now; curses is told too.
    TerminalSize Resize();
    // The colours the terminal takes: 24-bit, or this many of its palette (0 for none).
    bool DirectColour() const { return directColour_; }
    int PaletteColours() const { return paletteColours_; }

    // Whether the terminal's terminfo entry says it reports the mouse, read without setting
    // the terminal up.
    static bool TerminalHasMouse(int ttyFd);

  private:
    void Push(std::function<void()> undo) { undo_.push_back(std::move(undo)); }
    void EnterModes();
    std::string RestoreBytes() const;

    int fd_;
    void* screen_ = nullptr;  // the curses SCREEN
    bool withMouse_ = false;
    bool keyMode_ = false;
    bool directColour_ = false;
    int paletteColours_ = 0;
    std::vector<std::function<void()>> undo_;
};

}  // namespace mkv::host
