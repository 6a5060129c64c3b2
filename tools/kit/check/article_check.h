#pragma once
// An entry's article as the reader opens it: its target through the reader's name rules, its
// file read once as text and decoded by the reader's own code into the reader's page store.
// Errors for what makes the reader fail or lose text (with its exact failure), warnings for
// what its page shows wrongly.

#include <string>

#include "kit/check/catalogue_check.h"
#include "kit/check/findings.h"

namespace mkv::kit {

// In the current directory, the issue's; findings name the article `shownDir`/its file. The
// target is checked for every entry that names it, the file's text once (`withText`).
void CheckArticle(const ArticleEntry& entry, const std::string& shownDir, bool withText,
                  Findings& findings);

}  // namespace mkv::kit
