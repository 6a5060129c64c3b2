// What every command of the kit shares: its files, its command line, its one UTF-8 decoder.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "kit/common/command.h"
#include "kit/common/files.h"
#include "kit/common/kit_error.h"
#include "kit/common/utf8.h"
#include "support/temp_dir.h"

namespace mkv::kit {
namespace {

using mkv::testing::TempDir;
namespace fs = std::filesystem;

TEST(KitFiles, AnOutputAppearsWholeOrNotAtAll) {
    TempDir dir;
    dir.Write("out", "old");
    {
        // Leaving the scope after a write alone must drop the new text and keep the old file.
        // WriteOutput below is the way that completes, and after both the directory may hold one
        // entry only, the output itself.
        OutputFile out("out");
        out.Write("new, but the work fails before it is done");
    }
    EXPECT_EQ(ReadInput("out"), "old");
    WriteOutput("out", "new");
    EXPECT_EQ(ReadInput("out"), "new");
    // Nothing is left beside it either way.
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

TEST(KitFiles, AReplacedFileKeepsItsModeAndALinkStaysALink) {
    TempDir dir;
    dir.Write("real", "old");
    // A mode unlike the usual 0644 of a new file, so the check below can tell a mode that was kept
    // from one that was newly given.
    ASSERT_EQ(chmod("real", 0640), 0);
    fs::create_symlink("real", "link");
    // Writing through the link must change the file it points to; a plain rename over the name
    // would put a regular file in the link's place.
    WriteOutput("link", "new");
    EXPECT_TRUE(fs::is_symlink("link"));
    EXPECT_EQ(ReadInput("real"), "new");
    struct stat info {};
    ASSERT_EQ(stat("real", &info), 0);
    // st_mode also holds the file type, so the mask leaves just the permission bits.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    WriteOutput("/dev/null", "a device is written in place");
}

TEST(KitFiles, FailuresNameTheFileAndTheSystemsReason) {
    TempDir dir;
    fs::create_directory("folder");
    // Each case pairs a call that must fail with its full message: the name as it was given, what
    // could not be done, and the system's own reason.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[] { ReadInput("missing.txt"); },
         "missing.txt: error: cannot be read: No such file or directory"},
        {[] { ReadInput("folder"); }, "folder: error: cannot be read: Is a directory"},
        {[] { WriteOutput("folder", "x"); }, "folder: error: cannot be written: Is a directory"},
        {[] { WriteOutput("nowhere/out", "x"); },
         "nowhere/out: error: cannot be written: No such file or directory"},
    };
    for (const auto& [work, want] : cases) {
        SCOPED_TRACE(want);
        try {
            work();
            // Reached only if the call returns normally. Without it, a call that wrongly succeeds
            // would pass unnoticed, as the comparison sits in the handler.
            ADD_FAILURE() << "no error";
        } catch (const KitError& error) {
            EXPECT_EQ(Describe(error), want);
        }
    }
}

TEST(KitFiles, TheSameFileAsInputAndOutputIsRefused) {
    TempDir dir;
    dir.Write("a.txt", "a");
    // A hard link gives one file two names, so comparing paths as text would not show that they
    // are the same.
    fs::create_hard_link("a.txt", "b.txt");
    EXPECT_THROW(RefuseSameFile("a.txt", "a.txt"), UsageError);
    EXPECT_THROW(RefuseSameFile("a.txt", "./b.txt"), UsageError);
    // An output that does not exist yet cannot be the input, and "-" is accepted for both although
    // the two names are equal.
    EXPECT_NO_THROW(RefuseSameFile("a.txt", "new.txt"));
    EXPECT_NO_THROW(RefuseSameFile("-", "-"));
}

TEST(KitFiles, ASourceLosesItsByteOrderMarkAndNothingElse) {
    TempDir dir;
    dir.Write("bom.txt", "\xEF\xBB\xBFline\n");
    // Only the first two of the mark's three bytes, so nothing may be taken off.
    dir.Write("plain.txt", "\xEF\xBB line\n");
    EXPECT_EQ(ReadSource("bom.txt"), "line\n");
    EXPECT_EQ(ReadSource("plain.txt"), "\xEF\xBB line\n");
}

TEST(KitCommandLine, OptionsFlagsAndOperands) {
    // "2-51" belongs to --rows, "-" alone is an operand, and after "--" even a word with dashes is
    // one. That leaves three operands.
    const std::string_view arguments[] = {"--rows", "2-51",        "in.bin", "--utf8",
                                          "-",      "--name=Logo", "--",     "--odd-name"};
    CommandLine line(arguments);
    EXPECT_EQ(line.Option("--rows"), "2-51");
    EXPECT_EQ(line.Option("--name"), "Logo");
    EXPECT_EQ(line.Option("--over"), std::nullopt);
    EXPECT_TRUE(line.Flag("--utf8"));
    EXPECT_EQ(line.Operands(3, 3), (std::vector<std::string>{"in.bin", "-", "--odd-name"}));
    EXPECT_THROW(line.Operands(4, 4), UsageError);

    const std::string_view unknown[] = {"in", "--frob"};
    CommandLine withUnknown(unknown);
    // The range 1 to 2 fits whether --frob is counted as an operand or not, so the exception can
    // come only from the option nobody asked for.
    EXPECT_THROW(withUnknown.Operands(1, 2), UsageError);
    const std::string_view missingValue[] = {"in", "--rows"};
    CommandLine withoutValue(missingValue);
    // --rows is the last argument, so there is no word left to be its value.
    EXPECT_THROW(withoutValue.Option("--rows"), UsageError);
}

TEST(KitUtf8, StrictDecoding) {
    struct Case {
        std::string_view bytes;
        char32_t code;
        std::size_t length;
    };
    // A length of 0 stands for refused bytes. As an example of a good sequence, E2 82 AC gives 2 *
    // 4096 + 2 * 64 + 44 = 8364, which is U+20AC.
    const Case cases[] = {
        {"a", U'a', 1},
        {"\xC3\xA9", U'é', 2},
        {"\xE2\x82\xAC", U'€', 3},
        {"\xF0\x9F\x98\x80", U'\U0001F600', 4},
        {"\xC0\x80", 0, 0},          // overlong
        {"\xED\xA0\x80", 0, 0},      // a surrogate
        {"\xF4\x90\x80\x80", 0, 0},  // past U+10FFFF
        {"\xE2\x82", 0, 0},          // cut short
        {"\x80", 0, 0},              // no lead byte
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.bytes)));
        const Utf8Char decoded = DecodeUtf8Char(c.bytes);
        EXPECT_EQ(decoded.length, c.length);
        // For refused bytes only the length is checked; the test sets no rule for the code that
        // comes with it.
        if (c.length != 0) {
            EXPECT_EQ(decoded.code, c.code);
        }
    }
}

}  // namespace
}  // namespace mkv::kit
