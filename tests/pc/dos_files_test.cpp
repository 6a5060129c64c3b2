/*
 * Checks how names written the DOS way find files on the host, and how DosFiles opens, reads,
 * writes, closes and deletes files by such names. ResolveDosName turns a code page 437 name into
 * the host's UTF-8 path. Open gives a handle that Read, Write and Close then take, and DosFiles
 * counts the handles still open. Failures come back as results, not exceptions, and FailureFor
 * turns their errors into the codes the tests compare. The tests use relative names inside a
 * temporary directory of their own.
 */
#include "pc/dos_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "pc/dos_names.h"
#include "support/temp_dir.h"

namespace mkv::pc {
namespace {

using mkv::testing::TempDir;

// A component that exists takes its spelling from the disk, and the path comes back with forward
// slashes. A last component that does not exist still resolves, since a file to be written has no
// entry yet.
TEST(DosNames, ComponentsMatchIgnoringCaseWithEitherSeparator) {
    TempDir dir;
    dir.Write("Issue/Articles/Editor.TXT", "x");
    dir.Write("MURKVALE.STR", "x");
    struct Case {
        std::string_view name;
        std::string_view want;
    };
    const Case cases[] = {
        {"murkvale.str", "MURKVALE.STR"},
        {"MURKVALE.STR", "MURKVALE.STR"},
        {"issue\\articles\\EDITOR.txt", "Issue/Articles/Editor.TXT"},
        {"ISSUE/articles/editor.txt", "Issue/Articles/Editor.TXT"},
        {"issue\\new.txt", "Issue/new.txt"},  // a name still to be made keeps its spelling
        {"TEMP", "TEMP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto resolved = ResolveDosName(c.name);
        ASSERT_TRUE(resolved.Ok());
        EXPECT_EQ(resolved.Value(), c.want);
    }
}

// The names are code page 437; the host's files have UTF-8 names.
TEST(DosNames, LettersBeyondAsciiMatchTheirUtf8SpellingInEitherCase) {
    TempDir dir;
    dir.Write("CAF\u00C9.ART", "x");
    dir.Write("\u00e4rger/\u03c9mega.txt", "x");
    struct Case {
        std::string_view name;  // code page 437
        std::string_view want;  // UTF-8
    };
    const Case cases[] = {
        {"CAF\x90.ART", "CAF\u00C9.ART"},                         // the same spelling
        {"caf\x82.art", "CAF\u00C9.ART"},                         // small e acute for the capital
        {"\x8ERGER\\\xEAMEGA.TXT", "\u00e4rger/\u03c9mega.txt"},  // capital A umlaut, Omega
        {"NEU\x94.TXT", "NEU\u00F6.TXT"},  // a name still to be made, spelt in UTF-8
        {"CAF\x90", "CAF\u00C9"},          // no file: a prefix is no match
    };
    for (const auto& c : cases) {
        // The trace shows the UTF-8 name, because the code page 437 bytes would not read well in a
        // log.
        SCOPED_TRACE(c.want);
        const auto resolved = ResolveDosName(c.name);
        ASSERT_TRUE(resolved.Ok());
        EXPECT_EQ(resolved.Value(), c.want);
    }
    DosFiles files;
    // Open must use the same matching: the name has a small e acute, the file on the disk a
    // capital one.
    EXPECT_TRUE(files.Open("caf\x82.art", OpenMode::Read).Ok());
}

TEST(DosNames, CaseFoldingOfTheLettersCodePage437Holds) {
    struct Case {
        char32_t code, folded;
    };
    // The codes are Unicode, and no single offset folds them all: 0x0416 moves by 0x20, 0x0401 by
    // 0x50 and 0x0100 by 1, while 0x0178 goes down to 0x00FF. The times sign lies among the
    // capitals but has no case. Final sigma and the micro sign fold to the ordinary Greek letters,
    // so either spelling matches.
    const Case cases[] = {
        {U'Q', U'q'},     {U'q', U'q'},     {0x00C7, 0x00E7}, {0x00D7, 0x00D7},  // times sign
        {0x00DF, 0x00DF}, {0x0178, 0x00FF}, {0x0100, 0x0101}, {0x0139, 0x013A},
        {0x0393, 0x03B3}, {0x03A3, 0x03C3}, {0x03C2, 0x03C3}, {0x00B5, 0x03BC},
        {0x0416, 0x0436}, {0x0401, 0x0451}, {U'1', U'1'},     {0x2591, 0x2591},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.code));
        EXPECT_EQ(FoldCase(c.code), c.folded);
    }
}

TEST(DosNames, ForbiddenCharactersAreABadName) {
    // The colon is refused as well, so a name cannot carry a drive letter, and the empty name
    // counts as a bad one.
    for (std::string_view name :
         {"a*b", "what?", "a<b", "a>b", "a|b", "say\"", "C:STORY", "tab\there", ""}) {
        SCOPED_TRACE(name);
        const auto resolved = ResolveDosName(name);
        ASSERT_FALSE(resolved.Ok());
        EXPECT_EQ(FailureFor(resolved.Error()), FailureCode::BadFileName);
    }
}

TEST(DosFiles, EachFailureGivesItsReportCode) {
    TempDir dir;
    dir.Write("present.txt", "x");
    dir.Write("folder/inside.txt", "x");
    // A pipe exists but is no regular file. A plain blocking open for reading would hang here, as
    // nobody writes to it.
    mkfifo("pipe", 0600);
    DosFiles files;
    struct Case {
        std::string_view name;
        OpenMode mode;
        FailureCode want;
    };
    // The code depends on where the name fails: a missing last component is FileNotFound, but a
    // missing folder, or a file used as a folder, is PathNotFound.
    std::vector<Case> cases = {
        {"missing.txt", OpenMode::Read, FailureCode::FileNotFound},
        {"nowhere\\missing.txt", OpenMode::Read, FailureCode::PathNotFound},
        {"present.txt\\below", OpenMode::Read, FailureCode::PathNotFound},
        {"folder", OpenMode::Read, FailureCode::PathFileAccessError},
        {"pipe", OpenMode::Read, FailureCode::PathFileAccessError},
        {"bad?name", OpenMode::Read, FailureCode::BadFileName},
    };
    if (geteuid() != 0) {
        // Root is never refused, so the rights can only be tested as a user.
        chmod("folder", 0500);
        cases.push_back({"folder\\new.txt", OpenMode::Write, FailureCode::PermissionDenied});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto opened = files.Open(c.name, c.mode);
        ASSERT_FALSE(opened.Ok());
        EXPECT_EQ(FailureFor(opened.Error()), c.want);
    }
    // The right to write is given back, as without it the file inside the folder could not be
    // deleted.
    chmod("folder", 0700);
    // A failed open must leave no handle behind.
    EXPECT_EQ(files.OpenCount(), 0u);
}

TEST(DosFiles, WrittenBlocksReadBackAndDeleteRemovesTheFile) {
    TempDir dir;
    DosFiles files;
    const auto out = files.Open("Story.Txt", OpenMode::Write);
    ASSERT_TRUE(out.Ok());
    const std::vector<std::uint8_t> text = {'H', 'I', 13, 10};
    ASSERT_TRUE(files.Write(out.Value(), text).Ok());
    ASSERT_TRUE(files.Close(out.Value()).Ok());

    const auto in = files.Open("STORY.TXT", OpenMode::Read);
    ASSERT_TRUE(in.Ok());
    // The buffer is larger than the file, so the count returned has to be the bytes really read, 4
    // of 10; the buffer is then cut to that length to be compared.
    std::vector<std::uint8_t> buffer(10);
    const auto got = files.Read(in.Value(), buffer);
    ASSERT_TRUE(got.Ok());
    EXPECT_EQ(got.Value(), 4u);
    buffer.resize(4);
    EXPECT_EQ(buffer, text);
    ASSERT_TRUE(files.Close(in.Value()).Ok());

    ASSERT_TRUE(files.Delete("story.txt").Ok());
    EXPECT_FALSE(files.Open("Story.Txt", OpenMode::Read).Ok());
}

TEST(DosFiles, CloseAllClosesEveryOpenFile) {
    TempDir dir;
    dir.Write("a", "1");
    DosFiles files;
    ASSERT_TRUE(files.Open("a", OpenMode::Read).Ok());
    ASSERT_TRUE(files.Open("A", OpenMode::Read).Ok());
    // Both names lead to the one file on the disk, so the count is of opens, not of files.
    EXPECT_EQ(files.OpenCount(), 2u);
    files.CloseAll();
    EXPECT_EQ(files.OpenCount(), 0u);
}

}  // namespace
}  // namespace mkv::pc
