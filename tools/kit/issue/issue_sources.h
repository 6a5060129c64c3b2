#pragma once
// An issue's sources, as init writes them and build reads them, all UTF-8:
//
//   catalogue.txt      the catalogue, written as MURKVALE.STR
//   articles/NAME.txt  one article each, packed as NAME.ART (the name in capitals)
//   map.art            a picture source with a hot-spot grid, written as MURKVALE.MAP
//
// and how a finding in the built files points back into them.

#include <filesystem>
#include <string>
#include <vector>

#include "kit/common/diagnostic.h"

namespace mkv::kit {

struct ArticleSource {
    std::string source;  // the text's path
    std::string built;   // the article file's name in the issue
};

struct IssueSources {
    std::string catalogue;
    std::string map;
    std::vector<ArticleSource> articles;
};

inline constexpr std::string_view kCatalogueSource = "catalogue.txt";
inline constexpr std::string_view kArticleFolder = "articles";
inline constexpr std::string_view kMapSource = "map.art";

// The sources in `directory`; `map`, when not empty, names the map's source instead.
IssueSources FindSources(const std::filesystem::path& directory, const std::string& map);

// "EDITOR.ART" for "articles/editor.txt".
std::string BuiltArticleName(const std::filesystem::path& source);

// A place in a built file moved to the source it was made from: the catalogue and the
// articles keep their lines and columns, the map's rows are the grid's, one column on.
class SourcePlaces {
  public:
    SourcePlaces(const std::string& builtDirectory, const IssueSources& sources, int mapGridLine);
    SourcePlace Source(const SourcePlace& built) const;

  private:
    struct Origin {
        std::string built;
        std::string source;
        int lineShift = 0;
        int columnShift = 0;
    };
    std::vector<Origin> origins_;
};

}  // namespace mkv::kit
