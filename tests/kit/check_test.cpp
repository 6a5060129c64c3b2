// murkvale-kit check over a small issue with one fault at a time: each gives its finding, at
// the place in the file where the author must look, as an error or a warning as the reader
// would fail or only show it wrongly. The sample issue has none.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "kit/check/issue_check.h"
#include "kit/common/files.h"
#include "kit/text/article_encoder.h"
#include "kit_run.h"
#include "support/issue_fixture.h"
#include "support/temp_dir.h"

namespace mkv::kit {
namespace {

using mkv::testing::TempDir;

// A small issue, written in the test's directory: its catalogue as lines, its articles as
// texts (encoded by the kit), the standard screen map.
struct SmallIssue {
    std::vector<std::string> catalogue = {
        "MURKVALE test issue",   // 1
        "A banner",              // 2
        "2",                     // 3
        "Editorial",             // 4
        "EDITOR.ART",            // 5
        "The editor's summary",  // 6
        "first line",
        "second line",
        "third line",             // 7-9
        "A Feature",              // 10
        "FEATURE.ART",            // 11
        "The feature's summary",  // 12
        "first line",
        "second line",
        "third line",     // 13-15
        "1",              // 16
        "Quit MURKVALE",  // 17
        "**QUIT",         // 18
        "Back to the prompt",
        "",
        "",
        "",   // 19-22
        "0",  // 23
        "0",  // 24
    };
    bool bareLineFeeds = false;
    std::vector<std::pair<std::string, std::string>> articles = {
        {"EDITOR.ART", "The editor writes.\r\nA second line.\r\n"},
        {"FEATURE.ART", "A feature, in three lines.\r\n\r\nThe end.\r\n"},
    };

    // Writes the catalogue, the map and the encoded articles into the directory, replacing what is
    // there. A change to the written files must therefore come after this call, and a change to
    // the members before it.
    void Write(const TempDir& dir) const {
        std::string text;
        // Every line gets an end, the last one too, so the file does not stop in the middle of a
        // line.
        for (const auto& line : catalogue) {
            text += line;
            text += bareLineFeeds ? "\n" : "\r\n";
        }
        dir.Write("MURKVALE.STR", text);
        mkv::testing::WriteStandardMap(dir);
        for (const auto& [name, body] : articles) {
            const auto file =
                EncodeArticle({reinterpret_cast<const std::uint8_t*>(body.data()), body.size()});
            dir.Write(name, {reinterpret_cast<const char*>(file.data()), file.size()});
        }
    }
};

// The map as the fixture writes it, its rows as lines without their ends.
std::vector<std::string> MapRows() {
    // This directory is separate from the one of the running test and is gone when the function
    // returns. EditedMap then writes to a relative path, so it depends on the test's own directory
    // being the working one again by that time.
    TempDir dir;
    mkv::testing::WriteStandardMap(dir);
    std::ifstream in(dir.Path() / "MURKVALE.MAP", std::ios::binary);
    std::vector<std::string> rows;
    // getline takes off the LF and substr the CR before it. What remains is 79 characters a row,
    // which is why the fault with bare LF ends is reported at column 80.
    for (std::string row; std::getline(in, row);) rows.push_back(row.substr(0, row.size() - 1));
    return rows;
}

// Writes to the working directory, over the map that SmallIssue::Write put there. The line end is
// a parameter so that one fault can write every row with LF alone.
void WriteMap(const std::vector<std::string>& rows, const std::string& lineEnd = "\r\n") {
    std::string text;
    for (const auto& row : rows) text += row + lineEnd;
    std::ofstream("MURKVALE.MAP", std::ios::binary) << text;
}

// A change to the written files: the standard map with its rows edited.
std::function<void()> EditedMap(const std::function<void(std::vector<std::string>&)>& edit) {
    // The edit is captured by value because the returned function is kept in kFaults long after
    // the parameter is gone. Nothing is read or written until the fault runs, when the test's
    // directory exists.
    return [edit] {
        auto rows = MapRows();
        edit(rows);
        WriteMap(rows);
    };
}

// Turns findings into the text an author would see. Comparing these lists, rather than a count,
// makes a failed test print the findings themselves.
std::vector<std::string> Described(const Findings& findings) {
    std::vector<std::string> lines;
    for (const auto& finding : findings.All()) lines.push_back(FormatDiagnostic(finding, ""));
    return lines;
}

// A fault is made at one of two moments: through source while the issue is still in memory, or
// through written once its files exist. Some need both, such as the article that is first made
// long and then cut.
struct Fault {
    const char* what;
    std::function<void(SmallIssue&)> source;  // a change to the issue before it is written
    std::function<void()> written;            // a change to the written files
    std::string want;                         // the start of the first finding
};

// Both functions are called for every fault without a test for emptiness, and an empty
// std::function would throw, so a fault that uses only one moment names one of these for the
// other.
void Nothing(SmallIssue&) {}
void NoChange() {}

// Wide enough for two limits: as a banner it reaches the width that no longer fits its row, and as
// a description line it is reported from column 46.
const std::string kSixtyWide(60, 'w');
const std::string kSeventyWide(70, 'x');

const Fault kFaults[] = {
    // The catalogue's layout and counts.
    {"a count typed tw0", [](SmallIssue& s) { s.catalogue[2] = "tw0"; }, NoChange,
     "./MURKVALE.STR:3:1: error: the count of section 1 reads \"tw0\", which is no plain number: "
     "the reader takes it as 0"},
    {"an entry of five lines", [](SmallIssue& s) { s.catalogue.erase(s.catalogue.begin() + 7); },
     NoChange,
     "./MURKVALE.STR:11:1: error: the target reads like a title, \"The feature's summary\", not a "
     "file name, and the title like a target, \"FEATURE.ART\": an entry above lacks a line"},
    {"a last entry of five lines",
     [](SmallIssue& s) { s.catalogue.erase(s.catalogue.begin() + 13); }, NoChange,
     "./MURKVALE.STR:16:1: error: the count of section 2 reads \"Quit\", which is no plain "
     "number: the reader takes it as 0; the line before it reads \"1\", like a count"},
    {"a count too low", [](SmallIssue& s) { s.catalogue[15] = "0"; }, NoChange,
     "./MURKVALE.STR:17:1: error: the count of section 3 reads \"Quit\", which is no plain "
     "number: the reader takes it as 0; the count before it is \"0\": is that count too low?"},
    {"a word after the count", [](SmallIssue& s) { s.catalogue[2] = "2 Editorial"; }, NoChange,
     "./MURKVALE.STR:3:3: error: text after the count"},
    {"fifteen entries",
     [](SmallIssue& s) {
         // The count and the entries must agree, or the finding would be about a wrong count: the
         // one entry already there and the 14 added below make 15.
         s.catalogue[15] = "15";
         for (int entry = 0; entry < 14; ++entry) {
             // Index 22 is just after section 2's only entry, so the counts of sections 3 and 4
             // stay behind the new entries. The position is worked out anew each time because an
             // insertion invalidates iterators.
             s.catalogue.insert(s.catalogue.begin() + 22,
                                {"Quit", "**QUIT", "summary", "", "", ""});
         }
     },
     NoChange, "./MURKVALE.STR:16:1: error: section 2 has 15 entries: the reader shows 14"},
    {"the catalogue cut short", [](SmallIssue& s) { s.catalogue.resize(20); }, NoChange,
     "./MURKVALE.STR:21:1: error: the catalogue ends before the second description line of "
     "section 2's entry 1: the reader stops at start-up with \"Input past end of file\" (62)"},
    {"lines after the last entry", [](SmallIssue& s) { s.catalogue.push_back("Extra"); }, NoChange,
     "./MURKVALE.STR:25:1: error: the reader reads no further than section 4's last entry"},
    {"LF line ends", [](SmallIssue& s) { s.bareLineFeeds = true; }, NoChange,
     "./MURKVALE.STR:1:20: error: this line ends in LF alone"},
    {"no catalogue", Nothing, [] { std::filesystem::remove("MURKVALE.STR"); },
     "./MURKVALE.STR: error: the reader cannot open it and stops at start-up with \"File not "
     "found\" (53)"},
    // What the screens show.
    {"a banner of 39", [](SmallIssue& s) { s.catalogue[1] = std::string(39, 'b'); }, NoChange,
     "./MURKVALE.STR:2:39: warning: the banner is 39 characters wide; its place on the screen "
     "holds 38"},
    {"a banner of 60", [](SmallIssue& s) { s.catalogue[1] = kSixtyWide; }, NoChange,
     "./MURKVALE.STR:2:60: warning: a banner of 60 characters or more does not fit its row"},
    {"a title of 46", [](SmallIssue& s) { s.catalogue[3] = std::string(46, 't'); }, NoChange,
     "./MURKVALE.STR:4:46: warning: the title is 46 characters wide"},
    {"a description line of 60", [](SmallIssue& s) { s.catalogue[14] = kSixtyWide; }, NoChange,
     "./MURKVALE.STR:15:46: warning: the description line is 60 characters wide"},
    {"a tab in a summary", [](SmallIssue& s) { s.catalogue[5] = "The\teditor"; }, NoChange,
     "./MURKVALE.STR:6:4: warning: a tab shows as the glyph \u25CB"},
    {"a gap in a list",
     [](SmallIssue& s) {
         s.catalogue[2] = "3";
         s.catalogue.insert(s.catalogue.begin() + 9, {"", "--", "", "", "", ""});
     },
     NoChange, "./MURKVALE.STR:10:1: warning: an empty title leaves a gap in section 1's list"},
    {"an unknown command", [](SmallIssue& s) { s.catalogue[17] = "**EXIT"; }, NoChange,
     "./MURKVALE.STR:18:1: warning: **EXIT is no command of the reader"},
    // Targets.
    {"a missing article", Nothing, [] { std::filesystem::remove("FEATURE.ART"); },
     "./MURKVALE.STR:11:1: error: no file FEATURE.ART in the issue: the reader fails with \"File "
     "not found\" (53)"},
    {"trailing blanks", [](SmallIssue& s) { s.catalogue[4] = "EDITOR.ART  "; }, NoChange,
     "./MURKVALE.STR:5:1: error: no file EDITOR.ART   in the issue, and the blanks at its start "
     "or end are part of the name (without them it names a file)"},
    {"a match by case only", [](SmallIssue& s) { s.catalogue[4] = "Editor.Art"; }, NoChange,
     "./MURKVALE.STR:5:1: warning: the reader finds EDITOR.ART for this target only because it "
     "ignores case"},
    {"a folder matched by case only", [](SmallIssue& s) { s.catalogue[4] = "TEXTS\\EDITOR.ART"; },
     [] {
         // The file moves into a folder in small letters while the target names it in capitals, so
         // the folder alone differs by case; the file name matches exactly.
         std::filesystem::create_directory("texts");
         std::filesystem::rename("EDITOR.ART", "texts/EDITOR.ART");
     },
     "./MURKVALE.STR:5:1: warning: the reader finds texts/EDITOR.ART for this target only"},
    {"a name outside the issue", [](SmallIssue& s) { s.catalogue[4] = "../EDITOR.ART"; }, NoChange,
     "./MURKVALE.STR:5:1: error: the reader refuses this name, which could reach outside the "
     "issue's directory, and fails with \"Bad file name\" (64)"},
    {"a name DOS refuses", [](SmallIssue& s) { s.catalogue[4] = "EDITOR?.ART"; }, NoChange,
     "./MURKVALE.STR:5:1: error: the name holds characters no file name may: the reader fails "
     "with \"Bad file name\" (64)"},
    {"a directory", Nothing,
     [] {
         // The file has to go first: no directory can be created under a name that a file still
         // holds.
         std::filesystem::remove("FEATURE.ART");
         std::filesystem::create_directory("FEATURE.ART");
     },
     "./MURKVALE.STR:11:1: error: FEATURE.ART is a directory, not a file: the reader fails with "
     "\"Path/File access error\" (75)"},
    // Articles.
    {"a line of 70", [](SmallIssue& s) { s.articles[0].second = "x\r\n" + kSeventyWide; }, NoChange,
     "./EDITOR.ART:2:66: warning: the line is 70 characters wide; the reader's page "
     "holds 65"},
    {"a tab in an article", [](SmallIssue& s) { s.articles[1].second = "one\r\n\ttwo\r\n"; },
     NoChange, "./FEATURE.ART:2:1: warning: a tab shows as the glyph \u25CB"},
    {"a malformed tree", Nothing,
     [] { std::ofstream("EDITOR.ART", std::ios::binary) << std::string("\x05\0\0\0\0\0\0\0", 8); },
     "./EDITOR.ART: error: its code tree is malformed: the reader fails with \"Unprintable "
     "error\" (255)"},
    {"a cut-off article",
     [](SmallIssue& s) { s.articles[0].second = std::string(2000, 'a') + "bcdefgh\r\n"; },
     [] {
         // Even at one bit each, the 2000 letters a take 250 bytes, so the 20 bytes cut from the
         // end are coded text and the code tree before it stays whole. The fault is then a text
         // that runs out, not a malformed tree.
         std::string bytes = ReadInput("EDITOR.ART");
         bytes.resize(bytes.size() - 20);
         std::ofstream("EDITOR.ART", std::ios::binary) << bytes;
     },
     "./EDITOR.ART: error: its text runs on past the end of the file: the reader decodes "},
    {"a first byte of 26", Nothing,
     [] { std::ofstream("EDITOR.ART", std::ios::binary) << std::string("\x1A\0\0\0\0\0\0\0", 8); },
     "./EDITOR.ART: error: the reader finds no line in it (it is empty, or its first byte is 26, "
     "Ctrl-Z): the reader fails with \"Input past end of file\" (62)"},
    {"an empty article", Nothing, [] { std::ofstream("EDITOR.ART", std::ios::binary); },
     "./EDITOR.ART: error: the reader finds no line in it"},
    {"a decoded text starting with 26",
     [](SmallIssue& s) { s.articles[0].second = "\x1A then text\r\n"; }, NoChange,
     "./EDITOR.ART: error: its decoded text holds no line"},
    {"lines over the budget by their cost alone",
     [](SmallIssue& s) {
         // Each line costs 1 character and 32 bytes: 640000 times 33 is 21120000, over the store
         // of 20971520. The characters alone come to 640000, so only the cost per line can bring
         // the text over the limit.
         std::string lines;
         for (int line = 0; line < 640000; ++line) lines += "x\r\n";
         s.articles[0].second = lines;
     },
     NoChange,
     "./EDITOR.ART: error: its text is over the reader's page store of 20971520 bytes, where "
     "every line costs 32 bytes besides its characters: the reader fails with \"Out of string "
     "space\" (14)"},
    // The screen map.
    {"a map of 49 rows", Nothing,
     EditedMap([](std::vector<std::string>& rows) { rows.pop_back(); }),
     "./MURKVALE.MAP:50:1: error: the map ends after 49 rows: the reader needs 50 and stops at "
     "start-up with \"Input past end of file\" (62)"},
    {"a map of 51 rows", Nothing,
     EditedMap([](std::vector<std::string>& rows) { rows.push_back(rows.back()); }),
     "./MURKVALE.MAP:51:1: error: the map has more than 50 rows"},
    {"a comma in the map", Nothing,
     EditedMap([](std::vector<std::string>& rows) { rows[9][4] = ','; }),
     "./MURKVALE.MAP:10:5: error: a comma ends a map row"},
    {"a row starting with a blank", Nothing,
     EditedMap([](std::vector<std::string>& rows) { rows[9][0] = ' '; }),
     "./MURKVALE.MAP:10:1: error: the reader drops the blanks at the start of row 10"},
    {"map rows ending in LF", Nothing, [] { WriteMap(MapRows(), "\n"); },
     "./MURKVALE.MAP:1:80: error: this row ends in LF alone"},
    {"a letter past H", Nothing,
     EditedMap([](std::vector<std::string>& rows) { rows[2][10] = 'K'; }),
     "./MURKVALE.MAP:3:11: warning: letter K is hot-spot 11, which does nothing in the menu"},
    {"a letter in the last column", Nothing,
     EditedMap([](std::vector<std::string>& rows) { rows[46][78] = 'D'; }),
     "./MURKVALE.MAP:47:79: warning: no click reaches this cell"},
    {"a section without a button", Nothing, EditedMap([](std::vector<std::string>& rows) {
         // Every C in the map goes, since a single cell left over would still be a button for
         // section 3. The finding has no line or column because it is about the map as a whole.
         for (auto& row : rows) std::replace(row.begin(), row.end(), 'C', '\xFA');
     }),
     "./MURKVALE.MAP: warning: no cell is hot-spot C, the button of section 3 (\"People\")"},
};

// The faults below mean something only if the unchanged issue has no findings: otherwise a wanted
// text could come from the issue itself.
TEST(KitCheck, TheSmallIssueIsClean) {
    TempDir dir;
    SmallIssue().Write(dir);
    EXPECT_EQ(Described(CheckIssue(".")), std::vector<std::string>{});
}

TEST(KitCheck, EachFaultIsFoundWhereTheAuthorMustLook) {
    for (const Fault& fault : kFaults) {
        SCOPED_TRACE(fault.what);
        // The directory and the issue are made anew for each fault, so no change carries over to
        // the next. The trace above names the fault in any failure.
        TempDir dir;
        SmallIssue issue;
        // The order matters: source changes what Write is about to write, and written changes the
        // files it has left. Run earlier, the second would be overwritten or find no file.
        fault.source(issue);
        issue.Write(dir);
        fault.written();
        const auto found = Described(CheckIssue("."));
        // One fault can bring several findings, as a missing line upsets all that follows, so the
        // wanted text may begin any of them. On failure the whole list is printed.
        const bool given = std::any_of(found.begin(), found.end(), [&](const std::string& finding) {
            return finding.starts_with(fault.want);
        });
        EXPECT_TRUE(given) << ::testing::PrintToString(found);
    }
}

TEST(KitCheck, AWriterMayLeaveOutTheLastByteOfZeros) {
    TempDir dir;
    SmallIssue issue;
    // Ten letters of one 0 bit each fill a byte and two bits of the next, so the text ends in a
    // byte of zeros.
    issue.articles[1].second = "qqqqqqqqqq";  // one byte: its code is a single 0 bit
    issue.Write(dir);
    std::string bytes = ReadInput("FEATURE.ART");
    // Makes sure that what is dropped is a zero byte; with any other byte the test would be
    // cutting real text. Unlike the article cut by 20 bytes above, this one must give no finding.
    ASSERT_EQ(bytes.back(), '\0');
    bytes.pop_back();
    dir.Write("FEATURE.ART", bytes);
    EXPECT_EQ(Described(CheckIssue(".")), std::vector<std::string>{});
}

TEST(KitCheck, TheCommandFailsOnErrorsAndWithWerrorOnWarnings) {
    TempDir dir;
    SmallIssue issue;
    // The banner's place holds 38 characters, so a banner of 40 is reported at column 39. That is
    // a warning, which leaves the exit status 0 until --werror turns it into 1.
    issue.catalogue[1] = std::string(40, 'b');  // a warning
    issue.Write(dir);
    EXPECT_EQ(mkv::testing::RunKit("check . >out.txt"), 0);
    EXPECT_NE(mkv::testing::KitErrors().find("./MURKVALE.STR:2:39: warning: "), std::string::npos);
    EXPECT_NE(mkv::testing::KitErrors().find(".: 3 entries, 2 articles: 0 errors, 1 warning"),
              std::string::npos);
    EXPECT_EQ(mkv::testing::RunKit("check --werror ."), 1);
    // The catalogue still names this article, so the issue now has an error and the command fails
    // without --werror.
    std::filesystem::remove("FEATURE.ART");
    EXPECT_EQ(mkv::testing::RunKit("check ."), 1);
    EXPECT_EQ(mkv::testing::RunKit("check no-such-issue"), 1);
    EXPECT_EQ(mkv::testing::KitErrors(),
              "no-such-issue: error: cannot be read: No such file or directory\n");
    // The sample has no findings, so its summary is looked for in the standard output and
    // KitErrors must be empty.
    EXPECT_EQ(mkv::testing::RunKit("check " + std::string(MKV_ISSUE_DIR) + " >out.txt"), 0);
    EXPECT_EQ(mkv::testing::KitErrors(), "");
    EXPECT_NE(mkv::testing::Contents("out.txt").find(": 0 errors, 0 warnings"), std::string::npos);
}

TEST(KitCheck, TheSampleIssueIsClean) {
    IssueSummary summary;
    const Findings findings = CheckIssue(MKV_ISSUE_DIR, &summary);
    EXPECT_EQ(Described(findings), std::vector<std::string>{});
    // Guards against an empty pass: a check that found no articles would also have no findings. A
    // lower bound lets the sample gain articles without a change here.
    EXPECT_GE(summary.articles, 15);
}

}  // namespace
}  // namespace mkv::kit
