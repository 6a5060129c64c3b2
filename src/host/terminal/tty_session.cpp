#include "host/terminal/tty_session.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "host/common/write_all.h"
#include "host/terminal/curses_include.h"
#include "host/terminal/signals.h"
#include "host/terminal/text_colours.h"

namespace mkv::host {

namespace {

// Button-event tracking (a held button and its release are reported, and drags) in the SGR
// form, which has no limit on the coordinates.
constexpr std::string_view kMouseOn = "\x1b[?1002h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1002l";
constexpr int kDirectColours = 1 << 24;

std::string Capability(const char* name) {
    const char* value = tigetstr(name);
    // NOLINTNEXTLINE(performance-no-int-to-ptr): curses' own (char*)-1, "no string capability"
    if (value == nullptr || value == reinterpret_cast<const char*>(-1))
        return {};
    return value;
}

// Loads a terminfo entry on its own, for a question asked before curses runs. Gives the
// answer of `ask`, or none when terminfo does not know the type.
template <typename Ask>
auto AskTerminfo(const char* type, int fd, Ask ask) -> std::optional<decltype(ask())> {
    TERMINAL* const previous = cur_term;
    int error = 0;
    if (setupterm(type, fd, &error) != OK) {
        set_curterm(previous);
        return std::nullopt;
    }
    const auto answer = ask();
    del_curterm(set_curterm(previous));
    return answer;
}

// The type curses runs under: the terminal's own, or its direct-colour sibling when the
// terminal says it takes 24-bit colour and terminfo has the sibling.
std::string TypeToRunUnder(int fd) {
    const char* term = std::getenv("TERM");
    const char* colorterm = std::getenv("COLORTERM");
    if (term == nullptr)
        return {};
    const auto direct = DirectColourType(term, colorterm ? colorterm : "");
    if (direct && AskTerminfo(direct->c_str(), fd, [] { return true; }))
        return *direct;
    return term;
}

}  // namespace

bool TtySession::TerminalHasMouse(int ttyFd) {
    const char* term = std::getenv("TERM");
    if (ttyFd < 0 || term == nullptr)
        return false;
    const auto answer = AskTerminfo(
        term, ttyFd, [] { return !Capability("kmous").empty() || !Capability("XM").empty(); });
    return answer.value_or(false);
}

bool TtySession::Open(bool withMouse, std::string& whyNot) {
    if (IsOpen())
        return true;
    // The display takes the modes from the shell's, not from the key mode's.
    Close();
    const std::string type = TypeToRunUnder(fd_);
    if (type.empty()) {
        whyNot = "TERM is not set, so the terminal's type is not known";
        return false;
    }
    termios shellModes{};
    tcgetattr(fd_, &shellModes);
    Push([fd = fd_, shellModes] { tcsetattr(fd, TCSANOW, &shellModes); });

    FILE* file = fdopen(dup(fd_), "r+");
    SCREEN* screen = file ? newterm(type.c_str(), file, file) : nullptr;
    if (screen == nullptr) {
        if (file)
            std::fclose(file);
        Close();
        whyNot = "terminfo does not know the terminal type '" + type + "'";
        return false;
    }
    screen_ = screen;
    Push([this, file] {
        endwin();
        delscreen(static_cast<SCREEN*>(screen_));
        screen_ = nullptr;
        std::fclose(file);
    });
    if (Capability("cup").empty()) {
        Close();
        whyNot = "the terminal type '" + type + "' cannot move the cursor";
        return false;
    }
    withMouse_ = withMouse;
    EnterModes();
    signals::SetCrashRestore(fd_, RestoreBytes(), &shellModes);
    Push([] { signals::SetCrashRestore(-1, {}, nullptr); });
    return true;
}

void TtySession::EnterModes() {
    cbreak();  // signals stay on: Ctrl-C and Ctrl-Z act as terminal users expect
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    // No look for typed-ahead keys in the middle of a refresh: each look flushes what curses
    // has buffered, so one answer went out in a dozen small writes and polls. The reader's
    // frames are small; it reads the keys itself.
    typeahead(-1);
    leaveok(stdscr, TRUE);
    if (has_colors()) {
        start_color();
        // The notice shows in the terminal's own colours, and every refresh ends in them
        // without naming a colour.
        use_default_colors();
        directColour_ = COLORS >= kDirectColours || tigetflag("RGB") > 0;
        paletteColours_ = COLORS;
    }
    // Curses sends the alternate screen with its first output.
    refresh();
    curs_set(0);
    if (withMouse_)
        WriteAll(fd_, kMouseOn);
    Push([this] {
        if (withMouse_)
            WriteAll(fd_, kMouseOff);
        curs_set(1);
    });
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
    if (withMouse_)
        WriteAll(fd_, kMouseOff);
    curs_set(1);
    endwin();
    signals::StopProcess();
    // The first refresh after endwin puts curses' modes and the alternate screen back.
    clearok(curscr, TRUE);
    refresh();
    curs_set(0);
    if (withMouse_)
        WriteAll(fd_, kMouseOn);
}

TerminalSize TtySession::Resize() {
    winsize size{};
    if (ioctl(fd_, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
        return {COLS, LINES};
    }
    if (IsOpen())
        resize_term(size.ws_row, size.ws_col);
    return {size.ws_col, size.ws_row};
}

std::string TtySession::RestoreBytes() const {
    return (withMouse_ ? std::string(kMouseOff) : std::string()) + Capability("sgr0") +
           Capability("rmcup") + Capability("cnorm");
}

}  // namespace mkv::host
