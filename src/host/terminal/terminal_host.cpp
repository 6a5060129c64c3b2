/*
 * Runs the PC's screen and input over one terminal descriptor. Present hands cells to the
 * presenter, whose output Flush writes together with the session's pending bytes; WaitForEvent
 * polls the terminal and the signal pipe, and passes what is read through the decoder to the input
 * sink. Signals are acted on in Attend, called from Present and around each poll, so a resize or
 * an ending signal takes effect at those points. The presenter exists just while the display is
 * open, and many methods use that as their test.
 */
#include "host/terminal/terminal_host.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "host/common/time_of_day.h"
#include "host/common/transcript.h"
#include "host/common/write_all.h"
#include "host/terminal/signals.h"
#include "host/terminal/size_notice.h"
#include "pc/failure.h"

namespace mkv::host {

namespace {

// The controlling terminal, whatever standard input and output are. When there is none but
// standard input is a terminal all the same, keys are read from that.
int OpenTerminal(std::string& whyNot) {
    const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0)
        return fd;
    whyNot = std::string("no controlling terminal (/dev/tty: ") + std::strerror(errno) + ")";
    // Duplicated so that the destructor can close its descriptor without closing standard input.
    // The reason stays set even when this succeeds, so OpenDisplay still refuses while keys can be
    // read.
    return isatty(STDIN_FILENO) ? fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0) : -1;
}

bool Fits(int columns, int rows) {
    return columns >= pc::kScreenColumns && rows >= pc::kScreenRows;
}

// Listens for Esc alone: what is typed at the size notice goes nowhere else.
class EscWatch final : public pc::InputSink {
  public:
    bool escTyped = false;
    // Accumulates, so an Esc is not forgotten when other keys follow it in the same read.
    void KeyTyped(pc::KeyWord key) override { escTyped |= key.scan == pc::scan::kEscape; }
    void MouseMoved(int, int) override {}
    void MouseButton(int, bool) override {}
    void DisplayLost() override {}
};

}  // namespace

// The members' order in the class matters: OpenTerminal fills the reason, so that string must be
// constructed before the descriptor, and the session needs the descriptor.
TerminalHost::TerminalHost()
    : ttyFd_(OpenTerminal(noTerminalReason_)), session_(ttyFd_), hasMouse_(session_.HasMouse()) {
    signals::Install();
}

TerminalHost::~TerminalHost() {
    CloseSession();
    if (ttyFd_ >= 0)
        close(ttyFd_);
}

bool TerminalHost::OpenDisplay() {
    if (session_.IsOpen())
        return true;
    if (!noTerminalReason_.empty()) {
        Hint(noTerminalReason_);
        return false;
    }
    std::string whyNot;
    if (!session_.Open(hasMouse_, whyNot)) {
        Hint(whyNot);
        return false;
    }
    presenter_.emplace(*session_.Info(), session_.Info()->Colours());
    Refit();
    // Refit has just measured the window and, if it is too small, drawn the notice. Giving up with
    // Esc undoes the opening.
    if (tooSmall_ && !WaitUntilItFits()) {
        CloseSession();
        return false;
    }
    return true;
}

void TerminalHost::Present(const pc::VideoBytes& cells, std::optional<pc::CellPosition>) {
    Attend();
    if (!presenter_)
        return;
    // Taken even while the notice is up, so that Refit can draw the latest picture once the window
    // has grown.
    presenter_->Take(cells);
    if (!tooSmall_) {
        presenter_->Draw();
        Flush();
    }
}

// The session is closed first, so the transcript is written after the reader's screen has been
// given up.
void TerminalHost::CloseDisplay(std::string_view transcript) {
    CloseSession();
    // What the program wrote on its screen (the failure report) stays readable in the shell.
    if (ttyFd_ >= 0)
        WriteAll(ttyFd_, TranscriptText(transcript));
}

// Returns when an event reached the input, the deadline passed or the window became too small. In
// the last case the next call waits at the notice, and returns without an event once the picture
// fits.
void TerminalHost::WaitForEvent(std::optional<pc::SteadyTime> deadline, pc::InputSink& input) {
    if (!presenter_)
        session_.EnterKeyMode();
    if (presenter_ && tooSmall_) {
        if (WaitUntilItFits())
            return;
        // The user gave the display up: what follows goes to the shell's screen.
        CloseSession();
        input.DisplayLost();
        Fail(FailureCode::IllegalFunctionCall);
    }
    // Zero events is no reason to return: a signal may have woken the poll, or the bytes read may
    // not have made a whole event.
    while (PollOnce(deadline, input) == 0 && !tooSmall_) {
        if (deadline && SteadyNow() >= *deadline)
            return;
    }
}

pc::SteadyTime TerminalHost::SteadyNow() {
    return std::chrono::steady_clock::now();
}

std::chrono::milliseconds TerminalHost::TimeOfDay() {
    return LocalTimeOfDay();
}

bool TerminalHost::StdinRedirected() {
    return !isatty(STDIN_FILENO);
}
bool TerminalHost::StdoutRedirected() {
    return !isatty(STDOUT_FILENO);
}
void TerminalHost::WriteStdout(std::string_view bytes) {
    WriteAll(STDOUT_FILENO, bytes);
}

// An ending signal comes first and leaves by exception, so nothing is redrawn for it. After a
// suspension the size is measured again, because the window may have changed while the process was
// stopped.
void TerminalHost::Attend() {
    if (const int signal = signals::EndingSignal())
        throw pc::Interrupted{signal};
    if (signals::TakeSuspend()) {
        session_.Suspend();
        Refit();
    }
    if (signals::TakeResize())
        Refit();
}

void TerminalHost::Refit() {
    if (!presenter_)
        return;
    const TerminalSize size = session_.Resize();
    columns_ = size.width;
    rows_ = size.height;
    presenter_->Resize(columns_, rows_);
    tooSmall_ = !Fits(columns_, rows_);
    if (tooSmall_) {
        // The column count is passed twice: as a number to report and as the width to wrap at.
        presenter_->ShowNotice(SizeNotice(columns_, rows_, columns_));
    } else if (presenter_->HasPicture()) {
        presenter_->Draw();
    }
    Flush();
}

void TerminalHost::Flush() {
    if (!presenter_)
        return;
    std::string& bytes = presenter_->Output();
    if (bytes.empty())
        return;
    // The session's bytes must precede the first output. The early return above leaves them
    // untaken until there is something to send.
    bytes.insert(0, session_.TakeEnterBytes());
    WriteAll(ttyFd_, bytes);
    bytes.clear();
}

bool TerminalHost::WaitUntilItFits() {
    EscWatch watch;
    while (tooSmall_) {
        // The way out for a larger window is inside this call: Attend runs Refit, which clears
        // tooSmall_.
        PollOnce(std::nullopt, watch);
        if (watch.escTyped)
            return false;
    }
    return true;
}

int TerminalHost::PollOnce(std::optional<pc::SteadyTime> deadline, pc::InputSink& input) {
    Attend();
    // The wait ends at the earlier of the caller's deadline and the decoder's, so a pending Esc is
    // settled even when the caller set no limit.
    if (const auto escDeadline = decoder_.Deadline()) {
        deadline = deadline ? std::min(*deadline, *escDeadline) : *escDeadline;
    }
    int timeoutMs = -1;
    if (deadline) {
        // Rounded up: with 0.4 ms left, rounding down would give a timeout of 0 and spin until the
        // deadline.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - SteadyNow());
        timeoutMs = static_cast<int>(std::max<long long>(0, left.count()));
    }
    std::array<pollfd, 2> fds = {{{signals::WakeFd(), POLLIN, 0}, {ttyFd_, POLLIN, 0}}};
    // Without a terminal just the pipe is polled, and the second entry's revents stay 0.
    const int ready = poll(fds.data(), ttyFd_ >= 0 ? 2 : 1, timeoutMs);
    if (ready < 0 && errno != EINTR)
        throw pc::Interrupted{SIGHUP};
    if (fds[0].revents & POLLIN)
        signals::Drain();
    Attend();
    int events = 0;
    // Input is tested before hang-up, so bytes that arrived before the terminal closed are still
    // read.
    if (fds[1].revents & POLLIN) {
        events += ReadTerminal(input);
    } else if (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) {
        throw pc::Interrupted{SIGHUP};  // the terminal went away
    }
    // Runs after the read, so bytes that have just arrived reach the decoder before it is told the
    // time.
    return events + decoder_.Expire(SteadyNow(), input);
}

int TerminalHost::ReadTerminal(pc::InputSink& input) {
    std::array<char, 4096> buffer;
    const auto got = read(ttyFd_, buffer.data(), buffer.size());
    if (got < 0 && (errno == EINTR || errno == EAGAIN))
        return 0;
    // A read of 0 bytes is the end of the terminal and is treated like a hang-up.
    if (got <= 0)
        throw pc::Interrupted{SIGHUP};
    const int events = decoder_.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(got)),
                                     SteadyNow(), input);
    // The answer is taken first, so it is used up even when no presenter is there to act on it.
    if (decoder_.TakeMarginsAnswer() && presenter_) {
        presenter_->UseMargins();
        session_.MarginsAnswered();
    }
    return events;
}

void TerminalHost::CloseSession() {
    // The presenter was built on the session's entry, so it goes before the session closes.
    presenter_.reset();
    session_.Close();
    // Left true, this would end WaitForEvent's loop after a single poll once the display is gone.
    tooSmall_ = false;
}

void TerminalHost::Hint(const std::string& why) const {
    WriteAll(STDERR_FILENO, "murkvale: cannot show the reader: " + why + "\n");
}

}  // namespace mkv::host
