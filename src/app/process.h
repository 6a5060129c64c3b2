#pragma once
// The reader's process around a run: what its command line asks for, and how it ends once the
// host has put the display back (as the run ended: its status, or the signal that ended it).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "pc/host.h"

namespace mkv::app {

enum class Asked : std::uint8_t { kTerminal, kWindow, kHelp, kVersion };

// Arguments the reader does not know are left alone, as it always has.
Asked ReadArguments(std::span<const std::string_view> arguments);
// Help and the version are printed at once, with no display touched: gives the exit status.
// Nothing for a run.
std::optional<int> AnswerWithoutRunning(Asked asked);

struct RunEnd {
    int status = 0;
    int signal = 0;  // a signal that ended the run, to end the process with
    std::string internalError;
};

// The program on a PC shown on the host; whatever goes wrong inside ends here.
RunEnd RunOnHost(pc::Host& host);
// Raises the ending signal, reports an internal error, or gives the status.
int EndProcess(const RunEnd& end);

}  // namespace mkv::app
