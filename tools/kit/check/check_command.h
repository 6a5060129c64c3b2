#pragma once
// check: an issue judged by the reader's own rules.

#include <string>

#include "kit/check/findings.h"
#include "kit/check/issue_check.h"
#include "kit/common/command.h"

namespace mkv::kit {

KitCommand CheckCommand();

// The findings on stderr, then the line that sums them up; the exit status they make.
int ReportFindings(const std::string& directory, const Findings& findings,
                   const IssueSummary& summary, bool warningsAreErrors, std::string_view command);

}  // namespace mkv::kit
