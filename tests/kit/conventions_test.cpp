// The conventions every command of the kit keeps, run as an author runs them: help with an
// example, "-" for the standard streams, outputs that a failure leaves untouched, inputs that
// are never their own output, messages in one format on stderr.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "kit_run.h"
#include "support/temp_dir.h"

namespace {

using mkv::testing::Contents;
using mkv::testing::KitErrors;
using mkv::testing::RunKit;
using mkv::testing::TempDir;

// The names --help lists, each on a line of its own after two blanks.
std::vector<std::string> CommandNames() {
    TempDir dir;
    EXPECT_EQ(RunKit("--help >help.txt"), 0);
    std::istringstream help(Contents("help.txt"));
    std::vector<std::string> names;
    for (std::string line; std::getline(help, line);) {
        if (line.starts_with("  ") && line[2] != ' ' && line[2] != '-')
            names.push_back(line.substr(2, line.find(' ', 2) - 2));
    }
    return names;
}

TEST(KitConventions, EveryCommandHelpsWithItsUsageAndAnExample) {
    const auto names = CommandNames();
    ASSERT_GE(names.size(), 8u);
    TempDir dir;
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        ASSERT_EQ(RunKit(name + " --help >help.txt"), 0);
        const std::string help = Contents("help.txt");
        EXPECT_TRUE(help.starts_with("usage: murkvale-kit " + name + " ")) << help;
        EXPECT_NE(help.find("\nexample:\n  murkvale-kit " + name), std::string::npos) << help;
        EXPECT_EQ(KitErrors(), "");
        // A usage error goes to stderr with the usage, exit status 2, nothing on stdout.
        EXPECT_EQ(RunKit(name + " --no-such-option >out.txt"), 2);
        EXPECT_EQ(Contents("out.txt"), "");
        EXPECT_NE(KitErrors().find("murkvale-kit " + name + ": error: "), std::string::npos);
        EXPECT_NE(KitErrors().find("usage: murkvale-kit " + name), std::string::npos);
    }
}

TEST(KitConventions, AFailingCommandLeavesItsOldOutputAsItWas) {
    TempDir dir;
    dir.Write("editor.txt", "An article.\n");
    dir.Write("bad.txt", "a euro sign: \u20AC\n");
    ASSERT_EQ(RunKit("pack editor.txt EDITOR.ART"), 0) << KitErrors();
    const std::string article = Contents("EDITOR.ART");
    dir.Write("OLD.STR", "old");
    struct Case {
        std::string arguments;
        std::string output;
        std::string before;
    };
    const Case cases[] = {
        // The arguments swapped: the text is no article, and the article must survive.
        {"unpack editor.txt EDITOR.ART", "EDITOR.ART", article},
        {"text bad.txt OLD.STR", "OLD.STR", "old"},
        {"pack bad.txt EDITOR.ART", "EDITOR.ART", article},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        EXPECT_EQ(RunKit(c.arguments), 1);
        EXPECT_EQ(Contents(c.output), c.before);
    }
}

TEST(KitConventions, TheSameFileIsNeverInputAndOutput) {
    TempDir dir;
    dir.Write("x.txt", "one line\n");
    for (const std::string arguments :
         {"text x.txt x.txt", "text x.txt ./x.txt", "pack x.txt x.txt"}) {
        SCOPED_TRACE(arguments);
        EXPECT_EQ(RunKit(arguments), 2);
        EXPECT_NE(KitErrors().find("is the same file as the input"), std::string::npos);
        EXPECT_EQ(Contents("x.txt"), "one line\n");
    }
}

TEST(KitConventions, DashIsTheStandardStreamsAndAByteOrderMarkIsSkipped) {
    TempDir dir;
    dir.Write("bom.txt", "\xEF\xBB\xBFTitle \u25A0\nline 2\n");
    EXPECT_EQ(RunKit("text - - <bom.txt >out.str"), 0) << KitErrors();
    EXPECT_EQ(Contents("out.str"), "Title \xFE\r\nline 2\r\n");
    EXPECT_FALSE(std::filesystem::exists("-"));
    EXPECT_EQ(RunKit("pack bom.txt - | " + std::string(MKV_KIT) + " unpack --utf8 - - >back.txt"),
              0);
    EXPECT_EQ(Contents("back.txt"), "Title \u25A0\nline 2\n");
}

TEST(KitConventions, MessagesGiveFileLineAndColumnAndTheSystemsReason) {
    TempDir dir;
    dir.Write("bad.txt", "fine\n\tthen \u20AC\n");
    EXPECT_EQ(RunKit("text bad.txt OUT >out.txt"), 1);
    EXPECT_EQ(KitErrors(), "bad.txt:2:7: error: U+20AC '\u20AC' has no code page 437 form\n");
    EXPECT_EQ(Contents("out.txt"), "");
    EXPECT_EQ(RunKit("text missing.txt OUT"), 1);
    EXPECT_EQ(KitErrors(), "missing.txt: error: cannot be read: No such file or directory\n");
    EXPECT_EQ(RunKit("text - OUT <bad.txt"), 1);
    EXPECT_EQ(KitErrors().substr(0, 16), "<stdin>:2:7: err");
}

}  // namespace
