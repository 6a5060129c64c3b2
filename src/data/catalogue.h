#pragma once
// The table of contents: four sections of up to fourteen entries, filled at start-up
// from MURKVALE.STR and only read afterwards.

#include <array>
#include <string>

#include "data/text_file_reader.h"

namespace mkv::data {

inline constexpr int kSections = 4;
inline constexpr int kEntriesPerSection = 14;

struct CatalogueEntry {
    std::string title;   // empty: no entry here; "--": a separator row
    std::string target;  // an article file, a "**" command, or "--" for nothing to open
    std::string summary;
    std::string detail1;
    std::string detail2;
    std::string detail3;
};

struct Catalogue {
    // Sections and entries count from 1. Any other number names an entry without a title.
    const CatalogueEntry& Entry(int section, int entry) const;

    std::array<std::array<CatalogueEntry, kEntriesPerSection>, kSections> sections;
};

// Reads the header line, the banner line and the four sections, each a count and six lines
// an entry; gives the banner. Entries beyond the fourteenth are read and dropped, so that the
// sections after them stay in step.
std::string ReadCatalogue(TextFileReader& reader, Catalogue& catalogue);

}  // namespace mkv::data
