/*
 * Holds the page's limits in one place: JudgeArticleLine adds warnings for a single line, and
 * OverTheBudget words the refusal of a whole text.
 */
#include "kit/check/article_lines.h"

#include "data/page_store.h"

namespace mkv::kit {

// One line can bring both warnings. Columns count from 1: a line of 65 passes, a line of 66 is
// reported at column 66.
void JudgeArticleLine(std::string_view line, const SourcePlace& place, Findings& findings) {
    if (line.size() > kPageRoom) {
        findings.Warning({place.file, place.line, static_cast<int>(kPageRoom) + 1},
                         "the line is " + std::to_string(line.size()) +
                             " characters wide; the reader's page holds 65, and the rest runs "
                             "over its frame");
    }
    const auto tab = line.find('\t');
    // Reports the first tab alone, however many follow.
    if (tab != std::string_view::npos) {
        findings.Warning({place.file, place.line, static_cast<int>(tab) + 1},
                         "a tab shows as the glyph \u25CB of byte 9, not as blanks");
    }
}

std::string OverTheBudget() {
    return "its text is over the reader's page store of " +
           std::to_string(data::kPageStoreBudgetBytes) + " bytes, where every line costs " +
           std::to_string(data::kLineCostBytes) + " bytes besides its characters";
}

}  // namespace mkv::kit
