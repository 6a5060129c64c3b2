#pragma once
// MURKVALE.STR read with the reader's own ReadCatalogue, every read logged, then judged: the
// layout and counts (errors, for they make the reader fail or lose entries), and what the
// screens show (warnings: widths, tabs, gaps in a list, unknown commands).

#include <string>
#include <vector>

#include "data/catalogue.h"
#include "kit/check/findings.h"
#include "kit/common/diagnostic.h"

namespace mkv::kit {

// An entry the reader can open: a title, and a target that names a file.
struct ArticleEntry {
    int section = 0;
    int entry = 0;
    std::string target;
    SourcePlace place;  // the target's line
};

struct CheckedCatalogue {
    bool read = false;  // the reader reads it to its end
    data::Catalogue catalogue;
    std::vector<ArticleEntry> articles;
};

// In the current directory; `shownName` is how findings name the file.
CheckedCatalogue CheckCatalogue(const std::string& shownName, Findings& findings);

}  // namespace mkv::kit
