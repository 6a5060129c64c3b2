/*
 * Builds catalogue files in memory and checks what ReadCatalogue makes of them: two heading lines,
 * the second of which it returns, then for each of four sections a count line and six lines per
 * entry. Load boils a result down to one string, either the titles by section or a failure number,
 * so a table of cases can compare whole outcomes. A count decides how many lines are taken, so a
 * misread one shows as shifted titles in the sections after it.
 */
#include "data/catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/reader_file.h"

namespace mkv::data {
namespace {

using mkv::testing::ReaderFile;

// Six lines of an entry named after its title.
std::string Entry(const std::string& title) {
    return title + "\r\n" + title + ".ART\r\n" + title + " summary\r\nd1\r\nd2\r\nd3\r\n";
}

// Titles are consecutive characters: Entries('A', 3) gives entries A, B and C.
std::string Entries(char first, int count) {
    std::string lines;
    for (int i = 0; i < count; ++i) lines += Entry(std::string(1, static_cast<char>(first + i)));
    return lines;
}

// The titles of each section, up to its last entry with a title: "1:A,B|2:|3:C|4:".
std::string Titles(const Catalogue& catalogue) {
    std::string text;
    for (int section = 1; section <= kSections; ++section) {
        std::string titles;
        // Commas wait here until a title follows them, so empty entries at the end leave no trace
        // but gaps before a later title do. An empty title followed by two of "d3" gives ",d3,d3".
        std::string pending;
        for (int entry = 1; entry <= kEntriesPerSection; ++entry) {
            const std::string& title = catalogue.Entry(section, entry).title;
            if (entry > 1)
                pending += ',';
            pending += title;
            if (!title.empty()) {
                titles += pending;
                pending.clear();
            }
        }
        if (section > 1)
            text += '|';
        text += std::to_string(section);
        text += ':';
        text += titles;
    }
    return text;
}

std::string Load(const std::string& bytes, std::string* banner = nullptr) {
    ReaderFile file(bytes);
    Catalogue catalogue;
    try {
        const std::string read = ReadCatalogue(file.Reader(), catalogue);
        // The banner is set only when the whole catalogue was read; after a failure it keeps its
        // old value.
        if (banner != nullptr)
            *banner = read;
    } catch (const Failure& failure) {
        return "fail " + std::to_string(static_cast<int>(failure.Code()));
    }
    return Titles(catalogue);
}

const std::string kHead = "MURKVALE catalogue\r\nIssue 13\r\n";

TEST(Catalogue, CountLayouts) {
    struct Case {
        std::string name;
        std::string bytes;
        std::string want;
    };
    // Sections 2 to 4. Entry Z is the marker: it turns up in section 2 only if section 1 took
    // exactly its own lines.
    const std::string rest = "1\r\n" + Entry("Z") + "0\r\n0\r\n";
    // A fraction is dropped, so 2.9 takes two entries, and &H2 is read as hexadecimal. Empty,
    // negative and non-numeric counts take none. The cases that fail with 62 need more lines than
    // they have: "short" promises two entries and brings one, and "no count" lacks the fourth
    // section's count.
    const std::vector<Case> cases = {
        {"plain", kHead + "2\r\n" + Entries('A', 2) + rest, "1:A,B|2:Z|3:|4:"},
        {"zero", kHead + "0\r\n" + rest, "1:|2:Z|3:|4:"},
        {"empty line", kHead + "\r\n" + rest, "1:|2:Z|3:|4:"},
        {"2.9", kHead + "2.9\r\n" + Entries('A', 2) + rest, "1:A,B|2:Z|3:|4:"},
        {"-1", kHead + "-1\r\n" + rest, "1:|2:Z|3:|4:"},
        {"spaces around", kHead + "  3  \r\n" + Entries('A', 3) + rest, "1:A,B,C|2:Z|3:|4:"},
        {"&H2", kHead + "&H2\r\n" + Entries('A', 2) + rest, "1:A,B|2:Z|3:|4:"},
        {"not a number", kHead + "three\r\n" + rest, "1:|2:Z|3:|4:"},
        // The rest of the count's line is the first title, and every later line shifts by one:
        // entry C's last line becomes section 2's count (0).
        {"3 word", kHead + "3 word\r\n" + Entries('A', 3) + "0\r\n0\r\n0\r\n",
         "1:word,d3,d3|2:|3:|4:"},
        {"3,", kHead + "3,\r\n" + Entries('A', 3) + "0\r\n0\r\n0\r\n", "1:,d3,d3|2:|3:|4:"},
        {"14", kHead + "14\r\n" + Entries('A', 14) + rest,
         "1:A,B,C,D,E,F,G,H,I,J,K,L,M,N|2:Z|3:|4:"},
        // Entries past the fourteenth are read and dropped; section 2 stays in step.
        {"20", kHead + "20\r\n" + Entries('A', 20) + rest,
         "1:A,B,C,D,E,F,G,H,I,J,K,L,M,N|2:Z|3:|4:"},
        {"no last CR LF, data after", kHead + "0\r\n0\r\n0\r\n1\r\n" + Entries('A', 1) + "more",
         "1:|2:|3:|4:A"},
        {"last line open", kHead + "0\r\n0\r\n0\r\n1\r\nA\r\nA.ART\r\ns\r\nd1\r\nd2\r\nd3",
         "1:|2:|3:|4:A"},
        {"short", kHead + "2\r\n" + Entries('A', 1), "fail 62"},
        {"no count", kHead + "0\r\n0\r\n0\r\n", "fail 62"},
        {"Ctrl-Z", kHead + "2\r\n" + Entries('A', 1) + "\x1a" + Entries('B', 1) + rest, "fail 62"},
        {"LF-only", "MURKVALE\nIssue 13\n0\n0\n0\n0\n", "fail 62"},
        // A huge count reads on to the end of the file.
        {"1e30", kHead + "1e30\r\n" + Entries('A', 3) + rest, "fail 62"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Load(c.bytes), c.want);
    }
}

TEST(Catalogue, FieldsAreStoredByteForByteInOrder) {
    // The title has quotes, a comma and outer blanks, which would be split or trimmed if fields
    // were read as items instead of whole lines.
    const std::string bytes = kHead + "1\r\n" +
                              " \"Odd\", title \r\nA.ART\r\nsum\r\none\r\ntwo\r\nthree\r\n" +
                              "0\r\n0\r\n0\r\n";
    ReaderFile file(bytes);
    Catalogue catalogue;
    EXPECT_EQ(ReadCatalogue(file.Reader(), catalogue), "Issue 13");
    const CatalogueEntry& entry = catalogue.Entry(1, 1);
    EXPECT_EQ(entry.title, " \"Odd\", title ");
    EXPECT_EQ(entry.target, "A.ART");
    EXPECT_EQ(entry.summary, "sum");
    EXPECT_EQ(entry.detail1, "one");
    EXPECT_EQ(entry.detail2, "two");
    EXPECT_EQ(entry.detail3, "three");
    // The first pair is a valid place that was never filled; the others lie outside the sections
    // or the fourteen entries. Both kinds answer with an empty title instead of failing.
    for (const auto& [section, number] : {std::pair{1, 2}, {1, 15}, {0, 1}, {5, 1}, {1, 0}}) {
        EXPECT_EQ(catalogue.Entry(section, number).title, "") << section << "," << number;
    }
}

}  // namespace
}  // namespace mkv::data
