// murkvale-window: the reader in a window, as a VGA showed its screen. `murkvale --window`
// starts it; linked with the desktop's display libraries, which the terminal's reader does
// without.

#include <string_view>
#include <vector>

#include "app/process.h"
#include "host/window/window_host.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    if (const auto status = mkv::app::AnswerWithoutRunning(mkv::app::ReadArguments(arguments)))
        return *status;
    mkv::app::RunEnd end;
    {
        mkv::host::WindowHost host;
        end = mkv::app::RunOnHost(host);
    }  // the window is gone, the signals back with the process
    return mkv::app::EndProcess(end);
}
