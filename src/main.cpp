// The reader as users run it: the program on the emulated PC, shown on the terminal. With
// --window it carries on as murkvale-window, installed beside it: the window needs the desktop's
// display libraries, which this program, linked statically to start fast and stay small, does
// without.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

#include "app/process.h"
#include "host/terminal/terminal_host.h"

namespace {

// Like a shell for a command it cannot find.
constexpr int kCannotStartStatus = 127;

int BecomeWindowReader(char** argv) {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::string window = (self.parent_path() / "murkvale-window").string();
    execv(window.c_str(), argv);
    std::fprintf(stderr, "murkvale: cannot start the window's reader %s: %s\n", window.c_str(),
                 std::strerror(errno));
    return kCannotStartStatus;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const mkv::app::Asked asked = mkv::app::ReadArguments(arguments);
    if (const auto status = mkv::app::AnswerWithoutRunning(asked))
        return *status;
    if (asked == mkv::app::Asked::kWindow)
        return BecomeWindowReader(argv);
    mkv::app::RunEnd end;
    {
        mkv::host::TerminalHost host;
        end = mkv::app::RunOnHost(host);
    }  // the terminal is back as it was found
    return mkv::app::EndProcess(end);
}
