#include "host/terminal/tty_session.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

#include "host/common/write_all.h"
#include "host/terminal/signals.h"
#include "host/terminal/text_colours.h"

namespace mkv::host {

namespace {

// Button-event tracking (a held button and its release are reported, and drags) in the SGR
// form, which has no limit on the coordinates.
constexpr std::string_view kMouseOn = "\x1b[?1002h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1002l";
// Whether the left/right margin mode exists (DECRQM for mode 69). A terminal that has it
// answers, one that does not knows the form and ignores it; the answer comes with the keys.
constexpr std::string_view kAskForMargins = "\x1b[?69$p";

}  // namespace

TtySession::TtySession(int ttyFd) : fd_(ttyFd) {
    const char* term = std::getenv("TERM");
    if (fd_ < 0 || term == nullptr || *term == '\0')
        return;
    const char* colorterm = std::getenv("COLORTERM");
    if (const auto direct = DirectColourType(term, colorterm ? colorterm : "")) {
        info_ = Terminfo::Load(*direct);
        if (info_) {
            type_ = *direct;
            return;
        }
    }
    type_ = term;
    info_ = Terminfo::Load(type_);
}

bool TtySession::Open(bool withMouse, std::string& whyNot) {
    if (IsOpen())
        return true;
    // The display takes the modes from the shell's, not from the key mode's.
    Close();
    if (!info_) {
        whyNot = type_.empty() ? "TERM is not set, so the terminal's type is not known"
                               : "terminfo does not know the terminal type '" + type_ + "'";
        return false;
    }
    if (info_->cup.empty()) {
        whyNot = "the terminal type '" + type_ + "' cannot move the cursor";
        return false;
    }
    tcgetattr(fd_, &shellModes_);
    Push([this] { tcsetattr(fd_, TCSANOW, &shellModes_); });
    withMouse_ = withMouse;
    EnterModes(*info_);
    open_ = true;
    Push([this] {
        LeaveModes();
        enterBytes_.clear();
        open_ = false;
    });
    Resize();
    UpdateCrashRestore();
    Push([] { signals::SetCrashRestore(-1, {}, nullptr); });
    return true;
}

// Keys one at a time, unechoed, signals on (Ctrl-C and Ctrl-Z act as terminal users expect),
// Enter as a carriage return, and a line feed that only moves down.
void TtySession::EnterModes(const Terminfo& entry) {
    readerModes_ = shellModes_;
    readerModes_.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    readerModes_.c_lflag |= ISIG;
    readerModes_.c_iflag &= ~static_cast<tcflag_t>(ICRNL);
    readerModes_.c_oflag &= ~static_cast<tcflag_t>(OPOST | ONLCR);
    readerModes_.c_cc[VMIN] = 1;
    readerModes_.c_cc[VTIME] = 0;
    tcsetattr(fd_, TCSANOW, &readerModes_);
    enterBytes_ = EnterBytes(entry);
    entered_ = false;
}

void TtySession::LeaveModes() {
    if (entered_ && info_)
        WriteAll(fd_, RestoreBytes(*info_));
    entered_ = false;
    tcsetattr(fd_, TCSANOW, &shellModes_);
}

std::string TtySession::TakeEnterBytes() {
    if (!enterBytes_.empty())
        entered_ = true;
    return std::exchange(enterBytes_, {});
}

std::string TtySession::EnterBytes(const Terminfo& info) const {
    std::string bytes = info.smcup + info.civis;
    if (withMouse_)
        bytes += kMouseOn;
    if (!marginsAnswered_)
        bytes += kAskForMargins;
    return bytes;
}

// The cursor goes to the last row as curses leaves it: a terminal without an alternate
// screen keeps the picture, and the shell's prompt comes below it.
std::string TtySession::RestoreBytes(const Terminfo& info) const {
    std::string bytes = withMouse_ ? std::string(kMouseOff) : std::string();
    if (marginsAnswered_)
        bytes += kMarginModeOff;
    if (rows_ > 0) {
        bytes += info.Param(info.csr, 0, rows_ - 1);
        bytes += info.sgr0 + info.Param(info.cup, rows_ - 1, 0);
    } else {
        bytes += info.sgr0;
    }
    return bytes + info.cnorm + info.rmcup;
}

void TtySession::UpdateCrashRestore() const {
    if (open_ && info_)
        signals::SetCrashRestore(fd_, RestoreBytes(*info_), &shellModes_);
}

void TtySession::EnterKeyMode() {
    if (keyMode_ || IsOpen() || fd_ < 0)
        return;
    termios modes{};
    if (tcgetattr(fd_, &modes) != 0)
        return;
    const termios before = modes;
    modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    signals::SetCrashRestore(fd_, {}, &before);
    Push([this, before] {
        tcsetattr(fd_, TCSANOW, &before);
        signals::SetCrashRestore(-1, {}, nullptr);
        keyMode_ = false;
    });
    keyMode_ = true;
    tcsetattr(fd_, TCSANOW, &modes);
}

void TtySession::Close() {
    while (!undo_.empty()) {
        auto undo = std::move(undo_.back());
        undo_.pop_back();
        undo();
    }
}

void TtySession::Suspend() {
    if (!IsOpen()) {
        signals::StopProcess();
        return;
    }
    LeaveModes();
    signals::StopProcess();
    tcsetattr(fd_, TCSANOW, &readerModes_);
    if (info_)
        enterBytes_ = EnterBytes(*info_);
}

TerminalSize TtySession::Resize() {
    winsize size{};
    TerminalSize now;
    if (ioctl(fd_, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
        now = {size.ws_col, size.ws_row};
    } else if (info_) {
        now = {info_->defaultColumns, info_->defaultRows};
    }
    if (now.height != rows_) {
        rows_ = now.height;
        UpdateCrashRestore();
    }
    return now;
}

void TtySession::MarginsAnswered() {
    if (marginsAnswered_)
        return;
    marginsAnswered_ = true;
    UpdateCrashRestore();
}

}  // namespace mkv::host
