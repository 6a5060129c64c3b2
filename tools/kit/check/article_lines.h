#pragma once
// What the reader's page makes of an article's lines, for check over a built article and for
// pack over the text it packs: a line wider than the page, a tab, and the page store's budget.

#include <string>
#include <string_view>

#include "kit/check/findings.h"

namespace mkv::kit {

inline constexpr std::size_t kPageRoom = 65;

// `place` is the line's first column.
void JudgeArticleLine(std::string_view line, const SourcePlace& place, Findings& findings);

// Why the page store refuses a text: its budget, and what a line costs.
std::string OverTheBudget();

}  // namespace mkv::kit
