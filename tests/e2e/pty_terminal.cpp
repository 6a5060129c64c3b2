#include "e2e/pty_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vterm.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "pc/cp437.h"

namespace mkv::testing {

namespace {

std::filesystem::path MurkvaleBinary() {
    return std::filesystem::path(MKV_BINARY_DIR) / "murkvale";
}

void ColourOf(const VTermColor& colour, int& index, std::uint32_t& rgb) {
    if (VTERM_COLOR_IS_INDEXED(&colour)) {
        index = colour.indexed.idx;
    } else {
        index = -2;
        rgb = std::uint32_t{colour.rgb.red} << 16 | std::uint32_t{colour.rgb.green} << 8 |
              colour.rgb.blue;
    }
}

// In the child: the reader in its directory with the pinned environment; never returns.
[[noreturn]] void ExecReader(const PtyOptions& options, const std::filesystem::path& binary) {
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    const rlimit noCore{0, 0};  // tests end readers with crash signals too
    setrlimit(RLIMIT_CORE, &noCore);
    if (chdir(options.directory.c_str()) != 0)
        _exit(126);
    setenv("TERM", options.term.c_str(), 1);
    setenv("LANG", "C.UTF-8", 1);
    for (const char* name : {"COLORTERM", "LC_ALL", "LC_CTYPE", "LINES", "COLUMNS"}) {
        unsetenv(name);
    }
    for (const std::string& setting : options.environment) {
        const auto equals = setting.find('=');
        setenv(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str(), 1);
    }
    if (options.fileSizeLimitBytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit size{*options.fileSizeLimitBytes, *options.fileSizeLimitBytes};
        setrlimit(RLIMIT_FSIZE, &size);
    }
    if (options.stdoutFile) {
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
    _exit(127);
}

}  // namespace

struct TerminalProperties {
    static int Set(VTermProp prop, VTermValue* value, void* user) {
        auto& terminal = *static_cast<PtyTerminal*>(user);
        switch (prop) {
            case VTERM_PROP_ALTSCREEN:
                terminal.altScreen_ = value->boolean;
                break;
            case VTERM_PROP_CURSORVISIBLE:
                terminal.cursorVisible_ = value->boolean;
                break;
            case VTERM_PROP_MOUSE:
                terminal.mouseMode_ = value->number;
                break;
            default:
                break;
        }
        return 1;
    }
};

namespace {

const VTermScreenCallbacks kCallbacks = {
    nullptr, nullptr, nullptr, TerminalProperties::Set, nullptr, nullptr, nullptr, nullptr,
};

}  // namespace

PtyTerminal::PtyTerminal(const PtyOptions& options)
    : columns_(options.columns), rows_(options.rows) {
    vterm_ = vterm_new(rows_, columns_);
    vterm_set_utf8(vterm_, 1);
    screen_ = vterm_obtain_screen(vterm_);
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_set_callbacks(screen_, &kCallbacks, this);
    vterm_screen_reset(screen_, 1);

    const std::filesystem::path binary = MurkvaleBinary();
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns_);
    size.ws_row = static_cast<unsigned short>(rows_);
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0)
        throw std::runtime_error("forkpty failed");
    if (pid_ == 0)
        ExecReader(options, binary);
    fcntl(master_, F_SETFD, FD_CLOEXEC);
}

PtyTerminal::~PtyTerminal() {
    if (!exited_ && pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status_, 0);
    }
    if (master_ >= 0)
        close(master_);
    vterm_free(vterm_);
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
    const std::string where =
        std::to_string(button) + ";" + std::to_string(column) + ";" + std::to_string(row);
    Send("\x1b[<" + where + "M\x1b[<" + where + "m");
}

void PtyTerminal::Resize(int columns, int rows) {
    columns_ = columns;
    rows_ = rows;
    vterm_set_size(vterm_, rows, columns);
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
    return WaitUntil(
        [&] {
            Reap();
            return exited_ && outputClosed_;
        },
        timeout);
}

bool PtyTerminal::SendUntilExit(std::string_view bytes, std::chrono::milliseconds timeout) {
    return WaitUntil(
        [&] {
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
    received_.append(buffer.data(), static_cast<std::size_t>(got));
    vterm_input_write(vterm_, buffer.data(), static_cast<std::size_t>(got));
    // Answers the terminal gives to queries go back to the reader.
    std::array<char, 1024> answer;
    while (const auto length = vterm_output_read(vterm_, answer.data(), answer.size())) {
        Send(std::string_view(answer.data(), length));
    }
    return true;
}

void PtyTerminal::Reap() {
    if (exited_)
        return;
    if (waitpid(pid_, &status_, WNOHANG) == pid_)
        exited_ = WIFEXITED(status_) || WIFSIGNALED(status_);
}

std::vector<std::string> PtyTerminal::Rows() const {
    std::vector<std::string> rows;
    for (int row = 0; row < rows_; ++row) {
        std::string text;
        for (int column = 0; column < columns_; ++column) {
            VTermScreenCell cell{};
            vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
            if (cell.chars[0] == 0xFFFFFFFF)
                continue;  // the right half of a wide glyph
            pc::AppendUtf8(text, cell.chars[0] == 0 ? U' ' : cell.chars[0]);
        }
        rows.push_back(std::move(text));
    }
    return rows;
}

bool PtyTerminal::ScreenContains(std::string_view text) const {
    for (const std::string& row : Rows()) {
        if (row.find(text) != std::string::npos)
            return true;
    }
    return false;
}

CellColours PtyTerminal::ColoursAt(int column, int row) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
    CellColours colours;
    ColourOf(cell.fg, colours.foreground, colours.foregroundRgb);
    ColourOf(cell.bg, colours.background, colours.backgroundRgb);
    if (VTERM_COLOR_IS_DEFAULT_FG(&cell.fg))
        colours.foreground = -1;
    if (VTERM_COLOR_IS_DEFAULT_BG(&cell.bg))
        colours.background = -1;
    colours.blink = cell.attrs.blink;
    return colours;
}

bool PtyTerminal::CookedMode() const {
    termios modes{};
    if (tcgetattr(master_, &modes) != 0)
        return false;
    const tcflag_t cooked = ICANON | ECHO | ISIG;
    return (modes.c_lflag & cooked) == cooked;
}

char32_t PtyTerminal::GlyphAt(int column, int row) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
    return cell.chars[0] == 0 ? U' ' : cell.chars[0];
}

int PtyTerminal::ExitCode() const {
    return exited_ && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

int PtyTerminal::TermSignal() const {
    return exited_ && WIFSIGNALED(status_) ? WTERMSIG(status_) : 0;
}

bool SendUntil(PtyTerminal& reader, std::string_view bytes, const std::function<bool()>& answered) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        reader.Send(bytes);
        if (reader.WaitUntil(answered, std::chrono::milliseconds(1000)))
            return true;
    }
    return false;
}

bool OpenTheEntry(PtyTerminal& reader, std::string_view text) {
    return SendUntil(reader, "\r", [&] { return reader.ScreenContains(text); });
}

bool EndNormally(PtyTerminal& reader) {
    reader.Send("\r");
    return reader.WaitUntil([&] { return !reader.ScreenContains("MURKVALE Setup"); }) &&
           reader.SendUntilExit("\x1b");
}

void WriteMinimalIssue(const std::filesystem::path& directory) {
    // One section of one entry (its article file need not exist until it is opened), and a
    // screen map with no hot-spot.
    std::ofstream(directory / "MURKVALE.STR", std::ios::binary)
        << "MURKVALE catalogue\r\nTest issue\r\n1\r\nEntry\r\nENTRY.ART\r\nsummary\r\n"
           "detail 1\r\ndetail 2\r\ndetail 3\r\n0\r\n0\r\n0\r\n";
    std::ofstream map(directory / "MURKVALE.MAP", std::ios::binary);
    for (int row = 0; row < 50; ++row) map << std::string(79, '\xFA') << "\r\n";
}

}  // namespace mkv::testing
