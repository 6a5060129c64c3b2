#pragma once
// The terminal while the reader is shown on it: its terminfo entry, the line modes, the
// alternate screen, the cursor hidden, mouse reports on. Every change pushes its own undo, and
// closing pops them, so the terminal is left as it was found whichever way the reader ends.
// Open and Close are safe to call twice.

#include <termios.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/terminal/terminfo.h"

namespace mkv::host {

struct TerminalSize {
    int width = 0;   // columns
    int height = 0;  // rows
};

class TtySession {
  public:
    // Reads the terminal's terminfo entry (its direct-colour sibling where the terminal says it
    // takes 24-bit colour and terminfo has one); sets nothing up yet.
    explicit TtySession(int ttyFd);
    ~TtySession() { Close(); }
    TtySession(const TtySession&) = delete;
    TtySession& operator=(const TtySession&) = delete;

    // False, with a reason, when the terminal cannot be driven (a type terminfo does not know,
    // or one without cursor addressing). The modes' bytes wait in EnterBytes, to go out with
    // the first picture.
    bool Open(bool withMouse, std::string& whyNot);
    void Close();
    bool IsOpen() const { return open_; }
    // Without the display, keys are still read one at a time and not echoed: the line modes
    // alone, undone on Close like every other mode. Does nothing while the display is open.
    void EnterKeyMode();

    // Ctrl-Z: the terminal goes back to the shell while the process is stopped, and comes
    // back in the reader's modes once it continues, its bytes waiting in EnterBytes.
    void Suspend();
    // The window's size as the terminal has it now.
    TerminalSize Resize();
    // The terminal said it has left and right margins, which the reader may set.
    void MarginsAnswered();
    // What is to be sent before anything else, emptied by the call.
    std::string TakeEnterBytes();

    // The terminal's entry, once one was read.
    const Terminfo* Info() const { return info_ ? &*info_ : nullptr; }
    // Whether the entry says the terminal reports the mouse.
    bool HasMouse() const { return info_ && info_->mouse; }

  private:
    void Push(std::function<void()> undo) { undo_.push_back(std::move(undo)); }
    void EnterModes(const Terminfo& entry);
    void LeaveModes();
    std::string EnterBytes(const Terminfo& entry) const;
    std::string RestoreBytes(const Terminfo& entry) const;
    void UpdateCrashRestore() const;

    int fd_;
    std::string type_;
    std::optional<Terminfo> info_;
    bool open_ = false;
    bool withMouse_ = false;
    bool keyMode_ = false;
    bool marginsAnswered_ = false;
    int rows_ = 0;
    termios shellModes_{};
    termios readerModes_{};
    std::string enterBytes_;  // not yet sent
    bool entered_ = false;    // the modes' bytes went out
    std::vector<std::function<void()>> undo_;
};

}  // namespace mkv::host
