// mkv_bench_window_idle SAMPLE_ISSUE: the window reader on a virtual X display, idle at its
// first menu, beside the terminal reader idle at its own, in one run: the CPU each spends and
// the bytes each writes (to the X server, to the terminal) over 10 s. Prints tab-separated rows
// as mkv_bench_terminal does: what, the figure, the anchor, the goal, whether it holds.

#include <X11/keysym.h>
#include <sys/types.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/pty_terminal.h"
#include "e2e/x_display.h"
#include "report_rows.h"

namespace {

using mkv::bench::CpuMillis;
using mkv::bench::Fixed;
using mkv::bench::Met;
using mkv::bench::Row;
using mkv::testing::PtyTerminal;
using mkv::testing::VirtualDisplay;
using mkv::testing::XClient;
using namespace std::chrono_literals;

constexpr auto kIdleTime = 10s;

// The bytes the process has handed to write and its kin, to any descriptor.
long long BytesWritten(pid_t pid) {
    std::ifstream io("/proc/" + std::to_string(pid) + "/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value) {
        if (key == "wchar:")
            return value;
    }
    return 0;
}

struct Idle {
    double cpuMillis = 0;
    long long bytes = 0;
};

// Both readers left alone for the same 10 s, their terminals read meanwhile.
struct SideBySide {
    Idle window;
    Idle terminal;
};

SideBySide IdleSideBySide(PtyTerminal& window, PtyTerminal& terminal) {
    const double windowCpu = CpuMillis(window.Pid());
    const double terminalCpu = CpuMillis(terminal.Pid());
    const long long windowBytes = BytesWritten(window.Pid());
    const long long terminalBytes = BytesWritten(terminal.Pid());
    const auto end = std::chrono::steady_clock::now() + kIdleTime;
    while (std::chrono::steady_clock::now() < end) {
        window.WaitUntil([] { return false; }, 100ms);
        terminal.WaitUntil([] { return false; }, 100ms);
    }
    return {
        {CpuMillis(window.Pid()) - windowCpu, BytesWritten(window.Pid()) - windowBytes},
        {CpuMillis(terminal.Pid()) - terminalCpu, BytesWritten(terminal.Pid()) - terminalBytes}};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkv_bench_window_idle SAMPLE_ISSUE\n");
        return 2;
    }
    const std::string issue = std::filesystem::absolute(argv[1]).string();
    const std::string cpuRow = "CPU of an idle window reader over 10 s (ms)";
    const std::string bytesRow = "bytes an idle window reader writes over 10 s";
    VirtualDisplay display;
    if (!display.Running()) {
        Row(cpuRow, "-", "no X display (Xvfb)", "<= 10", "-");
        return 0;
    }
    PtyTerminal window({.directory = issue,
                        .command = {MKV_BINARY_DIR "/murkvale", "--window"},
                        .environment = {"DISPLAY=" + display.Name(), "WAYLAND_DISPLAY="}});
    XClient x(display.Name());
    const auto box = x.WaitForWindow("MURKVALE", mkv::testing::kGenerousTimeout);
    PtyTerminal terminal({.directory = issue});
    if (!box || !terminal.WaitForText("Mouse Driver found")) {
        Row(cpuRow, "-", "the window or the terminal reader did not start", "<= 10", "no");
        return 1;
    }
    // Both past the set-up wait, at their first menu; a moment for the window to settle.
    x.Focus(*box);
    x.TapKey(XK_x);
    terminal.Send("x");
    terminal.WaitUntil([] { return false; }, 1500ms);
    const SideBySide idle = IdleSideBySide(window, terminal);
    Row(cpuRow, Fixed(idle.window.cpuMillis, 3),
        "terminal reader " + Fixed(idle.terminal.cpuMillis, 3), "<= 10",
        Met(idle.window.cpuMillis <= 10));
    Row(bytesRow, std::to_string(idle.window.bytes),
        "terminal reader " + std::to_string(idle.terminal.bytes), "0 (nothing blinks)",
        Met(idle.window.bytes == 0));
    window.Signal(SIGTERM);
    terminal.Send("\x1b");
    return 0;
}
