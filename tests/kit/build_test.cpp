// murkvale-kit init and build as a new author runs them, and cmake --install.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kit_run.h"
#include "support/temp_dir.h"

namespace {

using mkv::testing::Contents;
using mkv::testing::KitErrors;
using mkv::testing::RunKit;
using mkv::testing::TempDir;
namespace fs = std::filesystem;

// Swaps only the first occurrence of the text. ASSERT_NE needs a void function and returns from
// this helper alone, so after a miss the file stays as it was, the failure is recorded and the
// calling test still runs on.
void Replace(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = Contents(file);
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    // The stream is a temporary, closed at the end of this statement, so the next kit command
    // reads the complete file. Binary mode keeps the line ends as they were read.
    std::ofstream(file, std::ios::binary) << text;
}

TEST(KitBuild, InitWritesAnIssueThatBuildsCleanAndChecksClean) {
    TempDir dir;
    ASSERT_EQ(RunKit("init myissue >out.txt"), 0) << KitErrors();
    for (const char* file :
         {"catalogue.txt", "map.art", "articles/welcome.txt", "articles/making.txt"})
        EXPECT_TRUE(fs::is_regular_file(fs::path("myissue") / file)) << file;
    EXPECT_NE(Contents("out.txt").find("murkvale-kit build myissue myissue/built"),
              std::string::npos);
    // With no findings the summary goes to standard output and KitErrors stays empty;
    // FindingsPointAtTheSources reads the same kind of line from KitErrors once there are
    // warnings.
    ASSERT_EQ(RunKit("build myissue myissue/built >out.txt"), 0) << KitErrors();
    EXPECT_EQ(KitErrors(), "");
    EXPECT_EQ(Contents("out.txt"), "myissue/built: 3 entries, 2 articles: 0 errors, 0 warnings\n");
    for (const char* file : {"MURKVALE.STR", "MURKVALE.MAP", "WELCOME.ART", "MAKING.ART"})
        EXPECT_TRUE(fs::is_regular_file(fs::path("myissue/built") / file)) << file;
    EXPECT_EQ(RunKit("check --werror myissue/built >/dev/null"), 0) << KitErrors();
    // The article comes back as it was written.
    ASSERT_EQ(RunKit("unpack --utf8 myissue/built/WELCOME.ART welcome.txt"), 0);
    EXPECT_EQ(Contents("welcome.txt"), Contents("myissue/articles/welcome.txt"));
}

TEST(KitBuild, InitWritesOnlyIntoANewOrEmptyDirectory) {
    TempDir dir;
    dir.Write("taken/notes.txt", "mine");
    // The refusal must come before anything is written: the file already there is read again below
    // to prove it was left alone.
    EXPECT_EQ(RunKit("init taken"), 1);
    EXPECT_EQ(KitErrors(),
              "taken: error: is not empty: init writes a new issue only into a new "
              "or empty directory\n");
    EXPECT_EQ(Contents("taken/notes.txt"), "mine");
    fs::create_directory("empty");
    EXPECT_EQ(RunKit("init empty >/dev/null"), 0);
}

TEST(KitBuild, FindingsPointAtTheSources) {
    TempDir dir;
    ASSERT_EQ(RunKit("init src >/dev/null"), 0);
    // Two blanks, seven letters and 60 marks make 69 characters. The page holds 65, so the finding
    // points at column 66, the first that runs over.
    Replace("src/articles/welcome.txt", "  WELCOME\n", "  WELCOME" + std::string(60, '!') + "\n");
    // Together these two calls turn the first cell from '.' into 'A' at an unchanged row width:
    // the first puts A before the row, the second takes out the dot after it. The second also
    // fails if the row did not start with a dot.
    Replace("src/map.art", "\nhotspots\n", "\nhotspots\nA");
    Replace("src/map.art", "\nhotspots\nA.", "\nhotspots\nA");
    // Still packed although no entry opens it, but the summary goes on counting 2 articles.
    dir.Write("src/articles/spare.txt", "Not in the catalogue.\n");
    ASSERT_EQ(RunKit("build src out"), 0);
    EXPECT_EQ(KitErrors(),
              "src/map.art:134:1: warning: hot-spot in screen column 1 is dropped: the map holds "
              "columns 2 to 80, and no click in column 1 finds a hot-spot\n"
              "src/articles/welcome.txt:1:66: warning: the line is 69 characters wide; the "
              "reader's page holds 65, and the rest runs over its frame\n"
              "src/articles/spare.txt: warning: packed as SPARE.ART, which no entry of the "
              "catalogue opens\n"
              "out: 3 entries, 2 articles: 0 errors, 3 warnings\n");
    EXPECT_EQ(RunKit("build --werror src out"), 1);
    // A count that is no number is an error, so this build fails without --werror, where the three
    // warnings above needed it.
    Replace("src/catalogue.txt", "\n1\nWelcome\n", "\ntw0\nWelcome\n");
    EXPECT_EQ(RunKit("build src out"), 1);
    EXPECT_NE(KitErrors().find("src/catalogue.txt:3:1: error: the count of section 1 reads "
                               "\"tw0\""),
              std::string::npos)
        << KitErrors();
}

TEST(KitBuild, ASourceThatDoesNotConvertWritesNothing) {
    TempDir dir;
    ASSERT_EQ(RunKit("init src >/dev/null"), 0);
    ASSERT_EQ(RunKit("build src out >/dev/null"), 0);
    const std::string catalogue = Contents("out/MURKVALE.STR");
    // "Welcome " fills columns 1 to 8, which puts the opening quote at 4:9. The article is altered
    // as well, yet the expected text holds the catalogue's line alone, with no summary after it.
    Replace("src/catalogue.txt", "Welcome\n", "Welcome \u201Chome\u201D\n");
    Replace("src/articles/making.txt", "HOW THIS", "HOW \u2014 THIS");
    EXPECT_EQ(RunKit("build src out"), 1);
    EXPECT_EQ(KitErrors(),
              "src/catalogue.txt:4:9: error: U+201C '\u201C' has no code page 437 form\n");
    // The output of the earlier good build must survive the failed one byte for byte.
    EXPECT_EQ(Contents("out/MURKVALE.STR"), catalogue);
    EXPECT_EQ(RunKit("build src/none out"), 1);
    EXPECT_EQ(KitErrors(),
              "src/none/catalogue.txt: error: cannot be read: No such file or "
              "directory\n");
}

TEST(KitInstall, TheProgramsAndTheGuide) {
    TempDir dir;
    // The prefix is the temporary directory, which is also the working directory, so the installed
    // files are found below by relative paths such as bin/murkvale.
    const std::string command = std::string(MKV_CMAKE) + " --install " + MKV_BINARY_DIR +
                                " --prefix " + dir.Path().string() + " >install.txt 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << Contents("install.txt");
    EXPECT_TRUE(fs::is_regular_file("bin/murkvale"));
    EXPECT_TRUE(fs::is_regular_file("bin/murkvale-window"));
    EXPECT_TRUE(fs::is_regular_file("bin/murkvale-kit"));
    EXPECT_TRUE(fs::is_regular_file("share/doc/murkvale/authoring.md"));
    EXPECT_EQ(std::system("bin/murkvale-kit --version >/dev/null"), 0);
    // --window finds the window's reader beside the installed reader: with no display here it
    // fails as the window does ("Illegal function call"), not as a program not found.
    const int status = std::system(
        "DISPLAY= WAYLAND_DISPLAY= bin/murkvale --window </dev/null >report.txt 2>hint.txt");
    // std::system returns a wait status, not the exit code: on Linux an exit code of 5 comes back
    // as 1280. A program the shell cannot find would give 127.
    EXPECT_EQ(WEXITSTATUS(status), 5) << Contents("hint.txt");
    EXPECT_NE(Contents("hint.txt").find("cannot open a window"), std::string::npos);
}

}  // namespace
