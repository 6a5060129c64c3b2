#pragma once
// The host users run: the PC's screen on the controlling terminal (never on standard output,
// which carries only what the program writes there), keys and the mouse read from it.

#include <optional>
#include <string>

#include "host/terminal/input_decoder.h"
#include "host/terminal/presenter.h"
#include "host/terminal/tty_session.h"
#include "pc/host.h"

namespace mkv::host {

class TerminalHost final : public pc::Host {
  public:
    TerminalHost();
    ~TerminalHost() override;
    TerminalHost(const TerminalHost&) = delete;
    TerminalHost& operator=(const TerminalHost&) = delete;

    // pc::Host
    bool OpenDisplay() override;
    // The terminal's own pointer stands in for the mouse cursor.
    void Present(const pc::VideoBytes& cells, std::optional<pc::CellPosition>) override;
    void CloseDisplay(std::string_view transcript) override;
    void WaitForEvent(std::optional<pc::SteadyTime> deadline, pc::InputSink& input) override;
    pc::SteadyTime SteadyNow() override;
    std::chrono::milliseconds TimeOfDay() override;
    bool HasMouse() override { return hasMouse_; }
    bool StdinRedirected() override;
    bool StdoutRedirected() override;
    void WriteStdout(std::string_view bytes) override;

  private:
    // Signals that came meanwhile: an ending one throws Interrupted; Ctrl-Z stops the process;
    // a new window size shows the notice or the whole picture again.
    void Attend();
    void Refit();
    // The notice until the terminal is large enough; false when the user gives up with Esc.
    bool WaitUntilItFits();
    // One wait on the terminal and the signal pipe; gives how many events reached the input.
    int PollOnce(std::optional<pc::SteadyTime> deadline, pc::InputSink& input);
    int ReadTerminal(pc::InputSink& input);
    // Sends what the session and the presenter have waiting, in one write.
    void Flush();
    void CloseSession();
    void Hint(const std::string& why) const;

    std::string noTerminalReason_;
    int ttyFd_;  // the controlling terminal; -1 without one
    TtySession session_;
    bool hasMouse_;
    std::optional<Presenter> presenter_;
    InputDecoder decoder_;
    bool tooSmall_ = false;
    int columns_ = 0;
    int rows_ = 0;
};

}  // namespace mkv::host
