// murkvale-kit snap: the reader's screen on an issue as a PNG, after the steps an author gives,
// played on the scripted PC with its clock: the same program and the same raster as the
// window, so a picture for a page or a review is the screen as it is.

#include <filesystem>
#include <string>

#include "app/main_loop.h"
#include "app/program.h"
#include "host/scripted/scripted_host.h"
#include "kit/common/files.h"
#include "kit/common/kit_error.h"
#include "kit/png/screen_picture.h"
#include "kit/snap/snap_commands.h"
#include "kit/snap/snap_steps.h"
#include "pc/failure.h"

namespace mkv::kit {

namespace {

// Back to the directory the kit was started in, however the run ends.
class InDirectory {
  public:
    explicit InDirectory(const std::filesystem::path& directory) {
        std::error_code error;
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(directory, error);
        if (error)
            throw KitError({directory.string()}, "cannot read the issue: " + error.message());
    }
    ~InDirectory() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }
    InDirectory(const InDirectory&) = delete;
    InDirectory& operator=(const InDirectory&) = delete;

  private:
    std::filesystem::path previous_;
};

// The screen as the reader last showed it, once the steps are played and it waits for more
// (time still passes for what it does by the clock, such as an insult sliding in).
pc::VideoBytes Play(const std::string& issue, const std::vector<SnapStep>& steps) {
    const InDirectory inIssue(issue);
    host::ScriptedHost host;
    QueueSteps(steps, host);
    pc::Machine machine(host);
    app::Program program(machine);
    try {
        app::StartReader(program);
        app::RunMainLoop(program);
    } catch (const host::ScriptEnded&) {
        return host.PresentedCells();
    } catch (const app::EndProgram&) {
    } catch (const Failure& failure) {
        throw KitError(
            {issue}, "the reader failed with \"" + std::string(FailureText(failure.Code())) + "\"");
    }
    if (!host.ScriptDone())
        throw KitError({issue}, "the reader ended before the last step");
    return host.PresentedCells();
}

int Run(CommandLine& line) {
    const PictureOptions options = ReadPictureOptions(line);
    const std::vector<SnapStep> steps = ParseSteps(line.Option("--steps").value_or(""));
    const auto operands = line.Operands(2, 2);
    // Named from where the kit was started, not from the issue's directory.
    const std::string output = operands[1] == kStandardStream
                                   ? operands[1]
                                   : std::filesystem::absolute(operands[1]).string();
    const pc::VideoBytes cells = Play(operands[0], steps);
    WriteOutput(output, ScreenPng(cells, pc::kScreenRows, options));
    return kExitDone;
}

}  // namespace

KitCommand SnapCommand() {
    return {"snap",
            "ISSUE_DIR OUT.png [--steps STEPS] [--scale N] [--aspect] [--cursor COL,ROW]",
            "the reader's screen on an issue as a PNG, after keys, clicks and waits",
            "ISSUE_DIR          the built issue the reader runs in\n"
            "OUT.png            the picture (- for standard output)\n"
            "--steps STEPS      what the user does, in order, apart by blanks:\n"
            "                     key:NAME   Up Down Left Right PgUp PgDn Home End Enter Esc\n"
            "                                Space Tab Backspace, or one character\n"
            "                     click:C,R  a click on column C, row R (from 1)\n"
            "                     wait:S     S seconds of the reader's clock\n"
            "                   without steps: the set-up screen\n"
            "--scale N          every pixel N times (1-8)\n"
            "--aspect           stretched to 4:3 as a VGA monitor showed it (720 x 540)\n"
            "--cursor COL,ROW   the mouse cursor on that cell; without it none",
            "murkvale-kit snap issue menu.png --steps \"key:Enter key:Down\" --aspect\n"
            "murkvale-kit snap issue insult.png --steps \"key:Enter click:40,5\" --cursor 40,5",
            Run};
}

}  // namespace mkv::kit
