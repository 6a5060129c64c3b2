#include "kit/check/issue_check.h"

#include <cstring>
#include <filesystem>
#include <set>

#include "kit/check/article_check.h"
#include "kit/check/catalogue_check.h"
#include "kit/check/map_check.h"
#include "kit/common/files.h"
#include "kit/common/kit_error.h"

namespace mkv::kit {

namespace {

namespace fs = std::filesystem;

// The reader opens its files in the current directory: the check runs there too, so that the
// reader's own name rules find them, and goes back on every way out.
std::string Shown(const std::string& directory, std::string_view name) {
    return (fs::path(directory) / name).string();
}

int TitledEntries(const data::Catalogue& catalogue) {
    int count = 0;
    for (const auto& section : catalogue.sections) {
        for (const auto& entry : section) count += entry.title.empty() ? 0 : 1;
    }
    return count;
}

}  // namespace

Findings CheckIssue(const std::string& directory, IssueSummary* summary) {
    Findings findings;
    const InDirectory inIssue(directory);
    const CheckedCatalogue catalogue = CheckCatalogue(Shown(directory, "MURKVALE.STR"), findings);
    CheckScreenMap(Shown(directory, "MURKVALE.MAP"), findings);
    std::set<std::string> checked;
    for (const auto& article : catalogue.articles) {
        const bool first = checked.insert(article.target).second;
        CheckArticle(article, directory, first, findings);
    }
    if (summary != nullptr) {
        summary->entries = TitledEntries(catalogue.catalogue);
        summary->articles = static_cast<int>(checked.size());
        summary->targets.assign(checked.begin(), checked.end());
        summary->catalogueInStep = catalogue.read;
    }
    return findings;
}

}  // namespace mkv::kit
