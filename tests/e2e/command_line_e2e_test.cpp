// The reader's command line: --help and --version print and end without touching the
// terminal (no mode changed, nothing but their text sent).

#include <gtest/gtest.h>

#include <regex>

#include "e2e/pty_terminal.h"
#include "support/temp_dir.h"

namespace mkv::testing {
namespace {

struct Printed {
    std::string text;
    int exitCode = -1;
    bool terminalUntouched = false;
};

Printed RunReader(const std::vector<std::string>& arguments) {
    TempDir dir;  // no issue: a reader that started would fail at once
    std::vector<std::string> command = {
        (std::filesystem::path(MKV_BINARY_DIR) / "murkvale").string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    PtyTerminal reader({.directory = dir.Path(), .command = command});
    EXPECT_TRUE(reader.WaitForExit());
    return {reader.Received(), reader.ExitCode(),
            reader.Received().find('\x1b') == std::string::npos && reader.CookedMode()};
}

TEST(CommandLineEndToEnd, HelpNamesTheWindowAndTouchesNothing) {
    for (const auto& arguments : {std::vector<std::string>{"--help"},
                                  std::vector<std::string>{"--window", "--help", "other"}}) {
        const Printed help = RunReader(arguments);
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_TRUE(help.terminalUntouched);
        EXPECT_NE(help.text.find("usage: murkvale [--window]"), std::string::npos) << help.text;
        EXPECT_NE(help.text.find("  --window "), std::string::npos);
    }
}

TEST(CommandLineEndToEnd, VersionPrintsOneLine) {
    const Printed version = RunReader({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.terminalUntouched);
    EXPECT_TRUE(std::regex_match(version.text, std::regex("murkvale [0-9]+\\.[0-9]+\\.[0-9]+\r\n")))
        << version.text;
}

TEST(CommandLineEndToEnd, OtherArgumentsAreIgnored) {
    TempDir dir;
    PtyTerminal reader({.directory = dir.Path(),
                        .command = {(std::filesystem::path(MKV_BINARY_DIR) / "murkvale").string(),
                                    "--no-such-option", "file"}});
    // It starts as without them: no issue here, so the failure report and its prompt.
    ASSERT_TRUE(reader.WaitForText("Hit any key to return to system"));
    EXPECT_TRUE(reader.ScreenContains("File not found"));
    ASSERT_TRUE(reader.AnswerPromptUntilExit("x"));
    EXPECT_EQ(reader.ExitCode(), 53);
}

}  // namespace
}  // namespace mkv::testing
