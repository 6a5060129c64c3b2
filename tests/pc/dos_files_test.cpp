#include "pc/dos_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "support/temp_dir.h"

namespace mkv::pc {
namespace {

using mkv::testing::TempDir;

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

TEST(DosNames, ForbiddenCharactersAreABadName) {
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
    mkfifo("pipe", 0600);
    DosFiles files;
    struct Case {
        std::string_view name;
        OpenMode mode;
        FailureCode want;
    };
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
    chmod("folder", 0700);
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
    EXPECT_EQ(files.OpenCount(), 2u);
    files.CloseAll();
    EXPECT_EQ(files.OpenCount(), 0u);
}

}  // namespace
}  // namespace mkv::pc
