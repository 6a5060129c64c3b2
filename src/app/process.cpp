/*
 * Turns the command line into one choice, answers help and version by itself, and otherwise runs
 * the reader and converts its outcome into the way the process ends. RunOnHost gathers that
 * outcome in a RunEnd instead of letting exceptions out. EndProcess then acts on it, a signal
 * first, an internal error next and the plain status last.
 */
#include "app/process.h"

#include <csignal>
#include <cstdio>
#include <exception>

#include "app/program.h"
#include "pc/machine.h"

namespace mkv::app {

namespace {

// An internal error that reached the top: no failure report can be trusted then.
constexpr int kInternalErrorStatus = 70;

constexpr std::string_view kHelpText =
    "usage: murkvale [--window]\n"
    "\n"
    "Reads the MURKVALE issue in the current directory, in the terminal (80 x 50 cells or\n"
    "more) or in a window.\n"
    "\n"
    "  --window   show the screen in a window as a VGA did: F12 turns the 4:3 stretch off\n"
    "             and on, Alt+Enter fills the screen; closing the window ends the reader\n"
    "  --help     print this help\n"
    "  --version  print the reader's version\n";

}  // namespace

// Help or version wins at once, whichever comes first, so "--window --help" gives help.
Asked ReadArguments(std::span<const std::string_view> arguments) {
    Asked asked = Asked::kTerminal;
    for (const std::string_view argument : arguments) {
        if (argument == "--help" || argument == "-h")
            return Asked::kHelp;
        if (argument == "--version")
            return Asked::kVersion;
        if (argument == "--window")
            asked = Asked::kWindow;
    }
    return asked;
}

std::optional<int> AnswerWithoutRunning(Asked asked) {
    if (asked == Asked::kHelp) {
        std::fwrite(kHelpText.data(), 1, kHelpText.size(), stdout);
        return 0;
    }
    if (asked == Asked::kVersion) {
        std::printf("murkvale %s\n", MKV_VERSION);
        return 0;
    }
    return std::nullopt;
}

RunEnd RunOnHost(pc::Host& host) {
    RunEnd end;
    // Leaving this block by an exception destroys the machine before a handler runs, so EndProcess
    // acts only after that.
    try {
        pc::Machine machine(host);
        end.status = RunReader(machine);
    } catch (const pc::Interrupted& interrupted) {
        end.signal = interrupted.signal;  // kDisplayClosed: the normal end
    } catch (const std::exception& error) {
        end.internalError = error.what();
    } catch (...) {
        end.internalError = "unknown exception";
    }
    return end;
}

int EndProcess(const RunEnd& end) {
    if (end.signal != pc::kDisplayClosed) {
        // Ended by a signal, the process must say so to whoever started it.
        std::signal(end.signal, SIG_DFL);
        // With the default action restored, this normally ends the process here; the return below
        // covers a signal that does not, giving 143 for signal 15.
        std::raise(end.signal);
        return 128 + end.signal;
    }
    if (!end.internalError.empty()) {
        std::fprintf(stderr, "murkvale: internal error: %s\n", end.internalError.c_str());
        return kInternalErrorStatus;
    }
    return end.status;
}

}  // namespace mkv::app
