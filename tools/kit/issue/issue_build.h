#pragma once
// An issue built from its sources, the way the sample's build makes the sample: the catalogue
// through text, every article through pack, the map through map, written into the issue's
// directory only when every source converts, and then checked.

#include <string>

#include "kit/check/findings.h"
#include "kit/check/issue_check.h"
#include "kit/issue/issue_sources.h"

namespace mkv::kit {

// Throws KitError at the first source that does not convert, before anything is written.
// The findings are the map's warnings and the check's, placed in the sources.
Findings BuildIssue(const IssueSources& sources, const std::string& directory,
                    IssueSummary& summary);

}  // namespace mkv::kit
