/*
 * Finds the sources of an issue, settles the file name each article is built under, and later
 * leads a place in a built file back to its source. The names FindSources settles are used for
 * both writing and tracing back, so the two stay in step. Articles are kept sorted by built name
 * and no two may share one.
 */
#include "kit/issue/issue_sources.h"

#include <algorithm>

#include "kit/common/kit_error.h"

namespace mkv::kit {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kBuiltCatalogue = "MURKVALE.STR";
constexpr std::string_view kBuiltMap = "MURKVALE.MAP";

}  // namespace

std::string BuiltArticleName(const fs::path& source) {
    std::string name = source.stem().string();
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
    return name + ".ART";
}

IssueSources FindSources(const fs::path& directory, const std::string& map) {
    IssueSources sources;
    sources.catalogue = (directory / kCatalogueSource).string();
    sources.map = map.empty() ? (directory / kMapSource).string() : map;
    std::error_code error;
    const fs::path folder = directory / kArticleFolder;
    // A folder that is missing or cannot be read ends the loop through the error and gives no
    // articles. The extension must match exactly, so NOTES.TXT is passed over.
    for (fs::directory_iterator at(folder, error), end; !error && at != end; at.increment(error)) {
        if (at->path().extension() == ".txt")
            sources.articles.push_back({at->path().string(), BuiltArticleName(at->path())});
    }
    // Directory order is unspecified. Sorting makes it repeatable and puts equal names side by
    // side for the test below.
    std::sort(sources.articles.begin(), sources.articles.end(),
              [](const ArticleSource& a, const ArticleSource& b) { return a.built < b.built; });
    // Where file names are case-sensitive, editor.txt and Editor.txt both become EDITOR.ART, and
    // one would overwrite the other.
    for (std::size_t at = 1; at < sources.articles.size(); ++at) {
        if (sources.articles[at].built == sources.articles[at - 1].built) {
            throw KitError({sources.articles[at].source},
                           "becomes " + sources.articles[at].built + " as " +
                               sources.articles[at - 1].source + " does: rename one of them");
        }
    }
    return sources;
}

SourcePlaces::SourcePlaces(const std::string& builtDirectory, const IssueSources& sources,
                           int mapGridLine) {
    const auto built = [&](std::string_view name) {
        return (fs::path(builtDirectory) / name).string();
    };
    origins_.push_back({built(kBuiltCatalogue), sources.catalogue, 0, 0});
    origins_.push_back({built(kBuiltMap), sources.map, mapGridLine - 1, 1});
    for (const auto& article : sources.articles)
        origins_.push_back({built(article.built), article.source, 0, 0});
}

SourcePlace SourcePlaces::Source(const SourcePlace& built) const {
    for (const auto& origin : origins_) {
        if (origin.built != built.file)
            continue;
        if (built.line == 0)
            return {origin.source};
        return {origin.source, built.line + origin.lineShift,
                built.column == 0 ? 0 : built.column + origin.columnShift};
    }
    return built;
}

}  // namespace mkv::kit
