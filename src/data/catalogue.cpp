#include "data/catalogue.h"

#include <cstdint>

namespace mkv::data {

namespace {

void ReadEntry(TextFileReader& reader, CatalogueEntry& entry) {
    entry.title = reader.ReadLine();
    entry.target = reader.ReadLine();
    entry.summary = reader.ReadLine();
    entry.detail1 = reader.ReadLine();
    entry.detail2 = reader.ReadLine();
    entry.detail3 = reader.ReadLine();
}

void ReadSection(TextFileReader& reader, std::array<CatalogueEntry, kEntriesPerSection>& section) {
    // A count of 2.9 means two entries. The count is not bounded: a huge one reads on until
    // the file runs out, which ends in "Input past end of file".
    const float count = reader.ReadNumber();
    CatalogueEntry surplus;
    for (std::int64_t entry = 1; static_cast<double>(entry) <= count; ++entry) {
        ReadEntry(reader, entry <= kEntriesPerSection ? section[entry - 1] : surplus);
    }
}

}  // namespace

const CatalogueEntry& Catalogue::Entry(int section, int entry) const {
    static const CatalogueEntry kNoEntry;
    if (section < 1 || section > kSections || entry < 1 || entry > kEntriesPerSection) {
        return kNoEntry;
    }
    return sections[section - 1][entry - 1];
}

std::string ReadCatalogue(TextFileReader& reader, Catalogue& catalogue) {
    reader.ReadLine();  // the header: a note for whoever edits the file
    std::string banner = reader.ReadLine();
    for (auto& section : catalogue.sections) ReadSection(reader, section);
    return banner;
}

}  // namespace mkv::data
