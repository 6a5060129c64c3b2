/*
 * Converts the catalogue, the map and the articles in memory, then writes them all, and then
 * checks the directory as written. That order is what keeps a source that fails to convert from
 * leaving a half-built issue. The check's findings name built files, so each is moved back to its
 * source before it is returned. The check also fills the summary, which the last step needs to
 * find articles that no entry opens.
 */
#include "kit/issue/issue_build.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "kit/art/picture.h"
#include "kit/art/screen_map.h"
#include "kit/check/issue_check.h"
#include "kit/common/files.h"
#include "kit/common/kit_error.h"
#include "kit/text/article_text.h"
#include "kit/text/dos_text.h"

namespace mkv::kit {

namespace {

namespace fs = std::filesystem;

// Texts of different length are unequal. The casts matter because tolower is undefined for
// negative values, which a plain char above 127 can be.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

void WarnOfUnopenedArticles(const IssueSources& sources, const IssueSummary& summary,
                            Findings& findings) {
    for (const auto& article : sources.articles) {
        const bool opened = std::any_of(
            summary.targets.begin(), summary.targets.end(),
            [&](const std::string& target) { return SameIgnoringCase(target, article.built); });
        if (!opened) {
            findings.Warning({article.source}, "packed as " + article.built +
                                                   ", which no entry of the catalogue opens");
        }
    }
}

struct BuiltFile {
    std::string name;
    std::string bytes;
};

}  // namespace

Findings BuildIssue(const IssueSources& sources, const std::string& directory,
                    IssueSummary& summary) {
    Findings findings;
    std::vector<BuiltFile> files;
    files.push_back(
        {"MURKVALE.STR", Utf8ToDosText(ReadSource(sources.catalogue), sources.catalogue)});
    const ArtSource map = LoadArtSource(sources.map);
    // Map warnings do not stop the build; they join the findings ahead of the check's own.
    std::vector<Diagnostic> mapWarnings;
    files.push_back({"MURKVALE.MAP", ScreenMapBytes(map, mapWarnings)});
    for (auto& warning : mapWarnings) findings.Add(std::move(warning));
    for (const auto& article : sources.articles)
        files.push_back({article.built, PackedArticle(ArticleDosText(ReadSource(article.source),
                                                                     article.source))});
    std::error_code error;
    fs::create_directories(directory, error);
    if (error)
        throw KitError({directory}, "cannot be made: " + error.message());
    for (const auto& file : files)
        WriteOutput((fs::path(directory) / file.name).string(), file.bytes);
    // Needs the same directory string as the check below, because places are matched by the whole
    // path.
    const SourcePlaces places(directory, sources, map.origin.hotspotsLine);
    const Findings checked = CheckIssue(directory, &summary);
    for (const auto& finding : checked.All())
        findings.Add({places.Source(finding.place), finding.severity, finding.message});
    // Out of step, the catalogue names no article it means to: the error says so already.
    if (summary.catalogueInStep)
        WarnOfUnopenedArticles(sources, summary, findings);
    return findings;
}

}  // namespace mkv::kit
