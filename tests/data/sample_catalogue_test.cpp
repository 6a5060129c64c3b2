/*
 * Reads the sample issue's MURKVALE.STR through DosFiles and TextFileReader, then holds the banner
 * and the catalogue's text fields to the widths they may take. One walk over all sections checks
 * the field sizes and also gathers whether the two special targets turn up in section 4.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/catalogue.h"
#include "pc/dos_error.h"

namespace mkv::data {
namespace {

// The sample issue's catalogue, as the build wrote it.
TEST(SampleCatalogue, ReadsWholeAndFitsTheScreen) {
    const auto path = std::filesystem::path(MKV_ISSUE_DIR) / "MURKVALE.STR";
    pc::DosFiles files;
    const pc::FileHandle handle = pc::OrFail(files.Open(path.string(), pc::OpenMode::Read));
    TextFileReader reader(files, handle);
    Catalogue catalogue;
    const std::string banner = ReadCatalogue(reader, catalogue);
    EXPECT_LE(banner.size(), 38U) << "the banner should stay inside the set-up box";

    bool config = false;
    bool quit = false;
    for (int section = 1; section <= kSections; ++section) {
        // Entry 1 of a section must have a title; a later entry may be empty and still pass the
        // checks below.
        EXPECT_FALSE(catalogue.Entry(section, 1).title.empty()) << "section " << section;
        for (int number = 1; number <= kEntriesPerSection; ++number) {
            const CatalogueEntry& entry = catalogue.Entry(section, number);
            SCOPED_TRACE(std::to_string(section) + "/" + std::to_string(number) + " " +
                         entry.title);
            for (const std::string* field :
                 {&entry.title, &entry.summary, &entry.detail1, &entry.detail2, &entry.detail3}) {
                EXPECT_LE(field->size(), 45U) << *field;
            }
            if (entry.title == "--") {
                EXPECT_EQ(entry.target, "--");
            }
            // Once set, a flag stays true, so it does not matter which entry of section 4 holds
            // the target.
            config = config || (section == 4 && entry.target == "**CONFIG");
            quit = quit || (section == 4 && entry.target == "**QUIT");
        }
    }
    EXPECT_TRUE(config);
    EXPECT_TRUE(quit);
}

}  // namespace
}  // namespace mkv::data
