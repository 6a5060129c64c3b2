/*
 * Builds the failure message and shows it, then waits for a key unless standard input or output is
 * redirected.
 */
#include "app/failure_report.h"

namespace mkv::app {

namespace {

// Padded to eight characters; with the space before "at", four blanks follow the name.
constexpr std::string_view kModuleField = "MKV13   ";
constexpr auto kPromptPause = std::chrono::milliseconds(250);

}  // namespace

std::string FailureReportText(const Failure& failure) {
    std::string text = "\r\n";
    text += FailureText(failure.Code());
    text += " in module ";
    text += kModuleField;
    text += " at address ";
    text += FailingPlace(failure.Where());
    text += "\r\n";
    return text;
}

void ReportFailure(Program& program, const Failure& failure) {
    auto& machine = program.machine;
    machine.WriteConsole(FailureReportText(failure));
    machine.Files().CloseAll();
    if (machine.StdinRedirected() || machine.StdoutRedirected())
        return;
    machine.WriteConsole("\r\nHit any key to return to system");
    machine.Pause(kPromptPause);
    // Keys struck before this point are dropped, so that only a new one answers the prompt.
    machine.Keyboard().Flush();
    while (machine.ReadKey().empty()) {
    }
    machine.WriteConsole("\r\n");
}

}  // namespace mkv::app
