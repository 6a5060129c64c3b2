/*
 * Reads the sample catalogue, decodes each article it names and checks that no line is wider than
 * the text box. One decoder serves all the articles in turn, while each gets a new PageStore, so
 * no line of an earlier article can be measured again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/catalogue.h"
#include "data/decode_article.h"
#include "pc/dos_error.h"

namespace mkv::data {
namespace {

// The reader's text box is 65 columns wide; a longer line would run over its frame.
constexpr std::size_t kTextColumns = 65;

Catalogue SampleCatalogue(pc::DosFiles& files) {
    const auto path = std::filesystem::path(MKV_ISSUE_DIR) / "MURKVALE.STR";
    const pc::FileHandle handle = pc::OrFail(files.Open(path.string(), pc::OpenMode::Read));
    TextFileReader reader(files, handle);
    Catalogue catalogue;
    ReadCatalogue(reader, catalogue);
    // The catalogue is complete by now, so the reader no longer needs the handle.
    pc::OrFail(files.Close(handle));
    return catalogue;
}

bool OpensAnArticle(const CatalogueEntry& entry) {
    // Targets of "--" or starting with "**" are not taken as file names.
    return !entry.title.empty() && entry.target != "--" && !entry.target.starts_with("**");
}

// Every article the sample catalogue names, as the build packed it, decoded as the reader does.
TEST(SampleArticles, EveryOneDecodesToLinesThatFitTheTextBox) {
    pc::DosFiles files;
    const Catalogue catalogue = SampleCatalogue(files);
    ArticleDecoder decoder;
    int articles = 0;
    for (int section = 1; section <= kSections; ++section) {
        for (int number = 1; number <= kEntriesPerSection; ++number) {
            const CatalogueEntry& entry = catalogue.Entry(section, number);
            if (!OpensAnArticle(entry))
                continue;
            SCOPED_TRACE(entry.target);
            const auto path = std::filesystem::path(MKV_ISSUE_DIR) / entry.target;
            // Stops at a missing file with its name in the trace, before the decoder can fail on
            // it.
            ASSERT_TRUE(std::filesystem::is_regular_file(path));
            PageStore pages;
            const std::int32_t lineCount =
                DecodeArticle(decoder, files, path.string(), pages, nullptr);
            EXPECT_GT(lineCount, 0);
            for (std::int32_t line = 1; line <= lineCount; ++line) {
                // One byte counts as one column.
                EXPECT_LE(pages.Line(line).size(), kTextColumns) << "line " << line;
            }
            ++articles;
        }
    }
    // Without the count, an empty catalogue or a filter that skips too much would pass. It has to
    // follow the sample catalogue when articles are added or removed.
    EXPECT_EQ(articles, 15);
}

}  // namespace
}  // namespace mkv::data
