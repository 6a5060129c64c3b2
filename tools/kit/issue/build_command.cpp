// murkvale-kit build: an issue from its sources, checked.

#include <cstdio>

#include "kit/check/check_command.h"
#include "kit/issue/issue_build.h"
#include "kit/issue/issue_commands.h"

namespace mkv::kit {

namespace {

// Finding the sources, converting them and checking the result all happen inside the BuildIssue
// statement; a source that cannot be converted leaves by exception, so no report is made for it.
int Run(CommandLine& line) {
    const bool warningsAreErrors = line.Flag("--werror");
    // Left out, this becomes the empty string, which FindSources takes to mean the map.art in
    // SOURCE_DIR.
    const auto map = line.Option("--map");
    const auto operands = line.Operands(2, 2);
    IssueSummary summary;
    // BuildIssue also fills the summary, so it has to finish before the report reads it.
    const Findings findings =
        BuildIssue(FindSources(operands[0], map.value_or("")), operands[1], summary);
    // The result is the exit code, and --werror matters only here: it changes how findings count,
    // not what is built.
    return ReportFindings(operands[1], findings, summary, warningsAreErrors, "murkvale-kit build");
}

}  // namespace

KitCommand BuildCommand() {
    return {"build",
            "[--werror] [--map SOURCE.art] SOURCE_DIR ISSUE_DIR",
            "build an issue from its sources into the directory the reader runs in, and check it",
            "SOURCE_DIR      catalogue.txt, articles/NAME.txt (each packed as NAME.ART) and\n"
            "                map.art, a picture source with a hot-spot grid (murkvale-kit init\n"
            "                writes a small one to start from)\n"
            "ISSUE_DIR       MURKVALE.STR, MURKVALE.MAP and the article files are written here\n"
            "--map SOURCE.art  the hot-spot grid from another source than SOURCE_DIR/map.art\n"
            "--werror        count the check's warnings as errors\n"
            "\n"
            "Nothing is written until every source converts. The check's findings point at\n"
            "the sources: catalogue.txt, the article texts, map.art.",
            "murkvale-kit build myissue myissue/built",
            Run};
}

}  // namespace mkv::kit
