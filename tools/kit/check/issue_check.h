#pragma once
// A whole issue checked as the reader would meet it: the catalogue, the screen map, and every
// article an entry opens.

#include <string>
#include <vector>

#include "kit/check/findings.h"

namespace mkv::kit {

struct IssueSummary {
    int entries = 0;                   // entries with a title
    int articles = 0;                  // distinct article files checked
    std::vector<std::string> targets;  // the articles' targets, as the catalogue names them
    bool catalogueInStep = false;      // read to its end with every line where it belongs
};

// The findings name the files under `directory` as given.
Findings CheckIssue(const std::string& directory, IssueSummary* summary = nullptr);

}  // namespace mkv::kit
