// murkvale-kit check: an issue judged by the reader's own rules, before a reader meets it.

#include "kit/check/check_command.h"

#include <cstdio>

#include "kit/check/issue_check.h"

namespace mkv::kit {

namespace {

// The singular is for exactly 1, so nothing found reads "0 errors".
std::string Count(int count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

int Run(CommandLine& line) {
    const bool warningsAreErrors = line.Flag("--werror");
    const std::string directory = line.Operands(1, 1)[0];
    IssueSummary summary;
    const Findings findings = CheckIssue(directory, &summary);
    return ReportFindings(directory, findings, summary, warningsAreErrors, "murkvale-kit check");
}

}  // namespace

int ReportFindings(const std::string& directory, const Findings& findings,
                   const IssueSummary& summary, bool warningsAreErrors, std::string_view command) {
    for (const auto& finding : findings.All()) PrintDiagnostic(finding, command);
    // Treating warnings as errors changes the exit status only. One warning and no error still
    // sums up as "0 errors, 1 warning", but the command fails.
    const bool failed = findings.Errors() > 0 || (warningsAreErrors && findings.Warnings() > 0);
    const std::string verdict = directory + ": " + Count(summary.entries, "entry", "entries") +
                                ", " + Count(summary.articles, "article", "articles") + ": " +
                                Count(findings.Errors(), "error", "errors") + ", " +
                                Count(findings.Warnings(), "warning", "warnings") + "\n";
    // The sum goes to stdout only when nothing was found. Even a lone note sends it to stderr, so
    // that it stays with the findings printed above.
    std::fputs(verdict.c_str(), findings.All().empty() ? stdout : stderr);
    return failed ? kExitBadInput : kExitDone;
}

// The help text repeats rules kept elsewhere: the flag is read in Run and the status is chosen in
// ReportFindings, so a change there has to be made here too.
KitCommand CheckCommand() {
    return {"check",
            "[--werror] ISSUE_DIR",
            "check an issue as the reader will read it: catalogue, screen map and articles",
            "ISSUE_DIR  the directory the reader runs in: MURKVALE.STR, MURKVALE.MAP and the\n"
            "           article files\n"
            "--werror   count warnings as errors\n"
            "\n"
            "Each finding reads FILE:LINE:COLUMN: error|warning: message. Errors are what\n"
            "makes the reader fail or lose text; warnings what it shows wrongly. The exit\n"
            "status is 1 when there is an error, else 0.",
            "murkvale-kit check build/release/issue",
            Run};
}

}  // namespace mkv::kit
