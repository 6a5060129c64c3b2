// The reader as users run it: the program on the emulated PC, shown on the terminal.

#include <csignal>
#include <cstdio>
#include <exception>

#include "app/program.h"
#include "host/terminal/terminal_host.h"
#include "pc/machine.h"

namespace {

// An internal error that reached the top: no failure report can be trusted then.
constexpr int kInternalErrorStatus = 70;

}  // namespace

int main() {
    int status = 0;
    int endingSignal = 0;
    std::string internalError;
    {
        mkv::host::TerminalHost host;
        try {
            mkv::pc::Machine machine(host);
            status = mkv::app::RunReader(machine);
        } catch (const mkv::pc::Interrupted& interrupted) {
            endingSignal = interrupted.signal;
        } catch (const std::exception& error) {
            internalError = error.what();
        } catch (...) {
            internalError = "unknown exception";
        }
    }  // the terminal is back as it was found
    if (endingSignal != 0) {
        // Ended by a signal, the process must say so to whoever started it.
        std::signal(endingSignal, SIG_DFL);
        std::raise(endingSignal);
        return 128 + endingSignal;
    }
    if (!internalError.empty()) {
        std::fprintf(stderr, "murkvale: internal error: %s\n", internalError.c_str());
        return kInternalErrorStatus;
    }
    return status;
}
