/*
 * Runs a program as a child on its own pseudo-terminal and plays the terminal for it: output is
 * read from the master side, kept raw, fed to the emulated screen, and the emulator's replies go
 * back as input. Reading happens only in Pump, which WaitUntil and Click drive, so the screen
 * stands still between waits and a test must wait before it looks. Once exited_ and outputClosed_
 * are both set, nothing more can come.
 */
#include "e2e/pty_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <stdexcept>

namespace mkv::testing {

namespace {

std::filesystem::path MurkvaleBinary() {
    return std::filesystem::path(MKV_BINARY_DIR) / "murkvale";
}

// In the child: the reader in its directory with the pinned environment; never returns.
[[noreturn]] void ExecReader(const PtyOptions& options, const std::filesystem::path& binary) {
    // The signal mask survives fork and exec, so a signal blocked in the test process would leave
    // a reader that Signal() cannot end.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    const rlimit noCore{0, 0};  // tests end readers with crash signals too
    setrlimit(RLIMIT_CORE, &noCore);
    if (chdir(options.directory.c_str()) != 0)
        _exit(126);
    setenv("TERM", options.term.c_str(), 1);
    setenv("LANG", "C.UTF-8", 1);
    // LC_ALL and LC_CTYPE would outrank LANG. They go before the test's own settings are applied,
    // so a test may set one again.
    for (const char* name : {"COLORTERM", "LC_ALL", "LC_CTYPE", "LINES", "COLUMNS"}) {
        unsetenv(name);
    }
    for (const std::string& setting : options.environment) {
        const auto equals = setting.find('=');
        setenv(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str(), 1);
    }
    if (options.fileSizeLimitBytes) {
        // An ignored signal stays ignored through exec, and a write past the limit would then fail
        // with EFBIG instead of ending the process.
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit size{*options.fileSizeLimitBytes, *options.fileSizeLimitBytes};
        setrlimit(RLIMIT_FSIZE, &size);
    }
    if (options.stdoutFile) {
        // Opened after chdir, so a relative path counts from the reader's directory. Input and
        // standard error stay on the terminal.
        const int fd = open(options.stdoutFile->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0)
            _exit(126);
        close(fd);
    }
    if (options.command.empty()) {
        execl(binary.c_str(), "murkvale", static_cast<char*>(nullptr));
    } else {
        std::vector<char*> arguments;
        arguments.reserve(options.command.size() + 1);
        for (const std::string& argument : options.command) {
            arguments.push_back(const_cast<char*>(argument.c_str()));
        }
        arguments.push_back(nullptr);
        execvp(arguments[0], arguments.data());
    }
    // Reached only when exec failed; _exit skips the exit handlers and unflushed buffers copied
    // from the test process.
    _exit(127);
}

}  // namespace

PtyTerminal::PtyTerminal(const PtyOptions& options)
    : terminal_(options.columns, options.rows), margins_(options.margins) {
    const std::filesystem::path binary = MurkvaleBinary();
    winsize size{};
    size.ws_col = static_cast<unsigned short>(options.columns);
    size.ws_row = static_cast<unsigned short>(options.rows);
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0)
        throw std::runtime_error("forkpty failed");
    if (pid_ == 0)
        ExecReader(options, binary);
    // Readers started later must not inherit this master: a copy held there would keep the
    // terminal alive after the destructor closes it.
    fcntl(master_, F_SETFD, FD_CLOEXEC);
}

PtyTerminal::~PtyTerminal() {
    // Once reaped, a pid can belong to another process, so only a child not yet reaped is killed;
    // the wait then leaves no zombie.
    if (!exited_ && pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status_, 0);
    }
    if (master_ >= 0)
        close(master_);
}

void PtyTerminal::Send(std::string_view bytes) {
    while (!bytes.empty()) {
        const auto written = write(master_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void PtyTerminal::Click(int column, int row, int button) {
    // A hand holds a button down for a tenth of a second or less; the screen goes on
    // answering meanwhile.
    constexpr auto kHold = std::chrono::milliseconds(80);
    const std::string where =
        std::to_string(button) + ";" + std::to_string(column) + ";" + std::to_string(row);
    Send("\x1b[<" + where + "M");
    const auto release = std::chrono::steady_clock::now() + kHold;
    for (auto now = std::chrono::steady_clock::now(); now < release;
         now = std::chrono::steady_clock::now()) {
        // Pump returns as soon as output arrives, hence the loop. Rounding up keeps a last 0.4 ms
        // from becoming a wait of 0, which would spin.
        Pump(std::chrono::ceil<std::chrono::milliseconds>(release - now));
    }
    Send("\x1b[<" + where + "m");
}

void PtyTerminal::Resize(int columns, int rows) {
    // The emulator changes first, so the redraw that follows the kernel's SIGWINCH is parsed at
    // the new size.
    terminal_.Resize(columns, rows);
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    ioctl(master_, TIOCSWINSZ, &size);
}

void PtyTerminal::Signal(int signal) {
    kill(pid_, signal);
}

bool PtyTerminal::WaitUntil(const std::function<bool()>& condition,
                            std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        if (!Pump(std::min(left, std::chrono::milliseconds(50))) && !condition()) {
            // With the output closed and the child reaped nothing can change any more, so the
            // answer comes now rather than at the deadline.
            Reap();
            if (exited_ && outputClosed_)
                return condition();
        }
    }
    return true;
}

bool PtyTerminal::WaitForText(std::string_view text, std::chrono::milliseconds timeout) {
    return WaitUntil([&] { return ScreenContains(text); }, timeout);
}

bool PtyTerminal::WaitForExit(std::chrono::milliseconds timeout) {
    // The exit can be seen while the last output is still unread, so both flags are needed.
    return WaitUntil(
        [&] {
            Reap();
            return exited_ && outputClosed_;
        },
        timeout);
}

bool PtyTerminal::AnswerPromptUntilExit(std::string_view bytes, std::chrono::milliseconds timeout) {
    return WaitUntil(
        [&] {
            // Every check types again, after a chunk of output or at most 50 ms of silence; after
            // the exit it only drains.
            Reap();
            if (!exited_)
                Send(bytes);
            return exited_ && outputClosed_;
        },
        timeout);
}

bool PtyTerminal::Pump(std::chrono::milliseconds wait) {
    if (outputClosed_) {
        // Only the exit is still to come.
        poll(nullptr, 0, static_cast<int>(std::min(wait, std::chrono::milliseconds(10)).count()));
        return false;
    }
    pollfd fd{master_, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(wait.count())) <= 0)
        return true;
    std::array<char, 8192> buffer;
    const auto got = read(master_, buffer.data(), buffer.size());
    if (got <= 0) {
        // EIO: every holder of the terminal's other side has gone.
        if (got == 0 || errno != EINTR)
            outputClosed_ = true;
        return !outputClosed_;
    }
    const std::string_view bytes(buffer.data(), static_cast<std::size_t>(got));
    received_.append(bytes);
    terminal_.Feed(bytes);
    // Answers the terminal gives to queries go back to the reader.
    std::string answers = terminal_.TakeAnswers();
    if (!margins_) {
        for (auto at = answers.find("\x1b[?69;"); at != std::string::npos;
             at = answers.find("\x1b[?69;")) {
            // ESC[?69;2$y found at 0 has its y at 8, so 8 + 1 - 0 = 9 characters go and other
            // answers stay.
            answers.erase(at, answers.find('y', at) + 1 - at);
        }
    }
    Send(answers);
    return true;
}

void PtyTerminal::Reap() {
    if (exited_)
        return;
    // WNOHANG makes this a glance, not a wait. A stopped child is not reported and still counts as
    // running.
    if (waitpid(pid_, &status_, WNOHANG) == pid_)
        exited_ = WIFEXITED(status_) || WIFSIGNALED(status_);
}

// Asked through the master, which stays open until the destructor, so a test can check it after
// the reader has ended.
bool PtyTerminal::CookedMode() const {
    termios modes{};
    if (tcgetattr(master_, &modes) != 0)
        return false;
    const tcflag_t cooked = ICANON | ECHO | ISIG;
    return (modes.c_lflag & cooked) == cooked;
}

int PtyTerminal::ExitCode() const {
    return exited_ && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

int PtyTerminal::TermSignal() const {
    return exited_ && WIFSIGNALED(status_) ? WTERMSIG(status_) : 0;
}

}  // namespace mkv::testing
