#pragma once
// The real `murkvale` binary in a pseudo-terminal, with libvterm as the terminal it talks to:
// end-to-end tests see what a user would see, and type and click as a user would.
//
//     TempDir dir;
//     WriteMinimalIssue(dir.Path());
//     PtyTerminal reader({.directory = dir.Path()});
//     ASSERT_TRUE(reader.WaitUntil([&] { return reader.AltScreen(); }));
//     reader.Send("\r");
//     ASSERT_TRUE(reader.WaitForExit());
//     EXPECT_EQ(reader.ExitCode(), 0);
//
// Waits poll the pty and give up after a generous timeout (sanitizer builds are slow); a
// wait that gives up returns false, so a test fails instead of hanging. The environment is
// pinned: TERM (xterm-256color unless told), LANG=C.UTF-8, no COLORTERM, no LC_*.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/virtual_terminal.h"

namespace mkv::testing {

inline constexpr std::chrono::milliseconds kGenerousTimeout{20000};

struct PtyOptions {
    std::filesystem::path directory{};  // where the reader runs: the directory
    int columns = 80;
    int rows = 50;
    std::string term = "xterm-256color";
    // Standard output to this file instead of the terminal.
    std::optional<std::filesystem::path> stdoutFile{};
    // Another program and its arguments instead of the reader (a viewer to compare with).
    std::vector<std::string> command{};
    // NAME=value settings added to the pinned environment.
    std::vector<std::string> environment{};
    // A limit on the size of any file the program writes, as `ulimit -f` sets it in a shell
    // (which leaves SIGXFSZ at its default: a write past it ends the process).
    std::optional<std::uint64_t> fileSizeLimitBytes{};
    // Left and right margins, as libvterm has them; without, the terminal leaves the question
    // whether it has them unanswered, as tmux and the console do.
    bool margins = true;
};

class PtyTerminal {
  public:
    explicit PtyTerminal(const PtyOptions& options);
    ~PtyTerminal();  // kills the reader if it still runs
    PtyTerminal(const PtyTerminal&) = delete;
    PtyTerminal& operator=(const PtyTerminal&) = delete;

    // Input, as the terminal would send it.
    void Send(std::string_view bytes);
    // A click of a button (0 left, 1 middle, 2 right, as the terminal counts them) on a cell
    // counted from 1, as an SGR press and release with the button held between them as long
    // as a hand holds it.
    void Click(int column, int row, int button = 0);
    void Resize(int columns, int rows);  // the window changes; the kernel tells the reader
    void Signal(int signal);

    // Reads what the reader sends until the condition holds; false on timeout.
    bool WaitUntil(const std::function<bool()>& condition,
                   std::chrono::milliseconds timeout = kGenerousTimeout);
    bool WaitForText(std::string_view text, std::chrono::milliseconds timeout = kGenerousTimeout);
    // Until the reader has ended and all its output is read.
    bool WaitForExit(std::chrono::milliseconds timeout = kGenerousTimeout);
    // Types the bytes again and again until the reader ends: only for the failure prompt,
    // which throws away what was typed before it was ready.
    bool AnswerPromptUntilExit(std::string_view bytes,
                               std::chrono::milliseconds timeout = kGenerousTimeout);

    // The screen as the terminal shows it now.
    const VirtualTerminal& Screen() const { return terminal_; }
    std::vector<std::string> Rows() const { return terminal_.Rows(); }
    bool ScreenContains(std::string_view text) const { return terminal_.ScreenContains(text); }
    CellColours ColoursAt(int column, int row) const { return terminal_.ColoursAt(column, row); }
    char32_t GlyphAt(int column, int row) const { return terminal_.GlyphAt(column, row); }
    bool AltScreen() const { return terminal_.AltScreen(); }
    bool CursorVisible() const { return terminal_.CursorVisible(); }
    bool MouseReporting() const { return terminal_.MouseReporting(); }
    // The line discipline as a shell wants it: lines edited and echoed, signals on.
    bool CookedMode() const;

    // Every byte the reader sent to the terminal.
    const std::string& Received() const { return received_; }
    pid_t Pid() const { return pid_; }

    bool Exited() const { return exited_; }
    // The exit code, or -1 when a signal ended the reader.
    int ExitCode() const;
    // The signal that ended the reader, or 0.
    int TermSignal() const;

  private:
    // Reads for at most the given time; false once the pty is closed for good.
    bool Pump(std::chrono::milliseconds wait);
    void Reap();

    VirtualTerminal terminal_;
    pid_t pid_ = -1;
    int master_ = -1;
    std::string received_;
    bool margins_;
    bool exited_ = false;
    bool outputClosed_ = false;
    int status_ = 0;
};

}  // namespace mkv::testing
