/*
 * Drives the reader through start-up failures, a window too small for it, and its ways of ending,
 * and checks what the user sees, how the process ended and whether the terminal came back as it
 * was. Each test builds its own directory, starts a reader in it and waits for a text or state
 * before the next key, because keys typed early can be thrown away. A directory without an issue
 * is what provokes the file-not-found report.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "e2e/pty_terminal.h"
#include "e2e/reader_session.h"
#include "e2e/terminal_restored.h"
#include "support/article_files.h"
#include "support/temp_dir.h"

namespace mkv::testing {
namespace {

// Used with regex_match, so the report must be the whole file, line ends included. The address may
// vary: 0A1F:00C4 fits, lower-case digits do not.
const std::regex kFileNotFoundReport(
    "\r\nFile not found in module MKV13    at address [0-9A-F]{4}:[0-9A-F]{4}\r\n");

// Binary mode keeps the \r\n that the report is matched against. A file that cannot be opened
// gives an empty string, which fails the match.
std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Up with the display: the alternate screen, the cursor hidden and the mouse reporting.
bool ShowsTheReader(PtyTerminal& reader) {
    return reader.WaitUntil(
        [&] { return reader.AltScreen() && !reader.CursorVisible() && reader.MouseReporting(); });
}

// Past the set-up wait, then Enter on the highlighted entry, which shows its text.
bool PassSetUpAndOpen(PtyTerminal& reader, std::string_view text) {
    if (!PastSetUp(reader))
        return false;
    reader.Send("\r");
    return reader.WaitForText(text);
}

TEST(ReaderEndToEnd, WithStandardOutputRedirectedTheReportIsAllItWrites) {
    TempDir dir;  // no issue in it
    const auto output = dir.Path() / "stdout.txt";
    PtyTerminal reader({.directory = dir.Path(), .stdoutFile = output});
    ASSERT_TRUE(reader.WaitForExit());
    EXPECT_EQ(reader.ExitCode(), 53);
    const std::string written = FileText(output);
    EXPECT_TRUE(std::regex_match(written, kFileNotFoundReport))
        << ::testing::PrintToString(written);
    // This looks for the mouse sequences among the bytes the terminal received, so it also shows
    // that the display reached the terminal while standard output went to the file.
    ExpectTerminalRestored(reader);
}

TEST(ReaderEndToEnd, OnTheTerminalTheReportWaitsForAKeyAndStaysReadable) {
    TempDir dir;
    PtyTerminal reader({.directory = dir.Path()});
    reader.Send("x");  // typed before the prompt: it must not dismiss it
    ASSERT_TRUE(reader.WaitForText("Hit any key to return to system"));
    EXPECT_TRUE(reader.ScreenContains("File not found in module MKV13    at address "));
    // This wait is meant to time out: a reader still running after a second shows that the early x
    // was dropped.
    EXPECT_FALSE(reader.WaitForExit(std::chrono::milliseconds(1000)));
    reader.Send("y");
    ASSERT_TRUE(reader.WaitForExit());
    EXPECT_EQ(reader.ExitCode(), 53);
    ExpectTerminalRestored(reader);
    // Checked again after the exit, since leaving could have wiped the report.
    EXPECT_TRUE(reader.ScreenContains("File not found in module MKV13    at address "));
    EXPECT_TRUE(reader.ScreenContains("Hit any key to return to system"));
}

TEST(ReaderEndToEnd, ATerminalTooSmallGetsANoticeUntilItGrows) {
    TempDir dir;
    WriteMinimalIssue(dir.Path());
    PtyTerminal reader({.directory = dir.Path(), .columns = 80, .rows = 24});
    ASSERT_TRUE(reader.WaitForText("MURKVALE needs a terminal of 80 x 50; this one is 80 x 24."));
    // Wide enough now but 40 rows are still short of 50, so the notice must stay and show the new
    // size; 80 x 50 then fits exactly.
    reader.Resize(100, 40);
    ASSERT_TRUE(reader.WaitForText("this one is 100 x 40."));
    reader.Resize(80, 50);
    ASSERT_TRUE(reader.WaitForText("MURKVALE Setup"));
    EXPECT_FALSE(reader.ScreenContains("needs a terminal"));
    ASSERT_TRUE(EndNormally(reader));
    EXPECT_EQ(reader.ExitCode(), 0);
}

TEST(ReaderEndToEnd, EscAtTheNoticeIsAnIllegalFunctionCall) {
    TempDir dir;
    WriteMinimalIssue(dir.Path());
    PtyTerminal reader({.directory = dir.Path(), .columns = 80, .rows = 24});
    ASSERT_TRUE(reader.WaitForText("Enlarge it, or press"));
    reader.Send("\x1b");
    ASSERT_TRUE(reader.WaitForText("Hit any key to return to system"));
    // The prompt stands on the main screen, so the alternate one is left before the reader ends.
    EXPECT_FALSE(reader.AltScreen());
    EXPECT_TRUE(reader.ScreenContains("Illegal function call in module MKV13    at address "));
    ASSERT_TRUE(reader.AnswerPromptUntilExit("q"));
    EXPECT_EQ(reader.ExitCode(), 5);
    ExpectTerminalRestored(reader);
}

TEST(ReaderEndToEnd, TheTerminalIsRestoredOnEveryWayOut) {
    const auto signal = [](int number) {
        // The number is captured by value because the returned function outlives this call.
        return [number](PtyTerminal& reader) { reader.Signal(number); };
    };
    struct Case {
        const char* name;
        std::function<void(PtyTerminal&)> end;
        int exitCode;
        // For a death by signal the pair is -1 and the signal, so a reader that catches SIGTERM,
        // cleans up and then exits with a code of its own fails the case.
        int termSignal;
    };
    const Case cases[] = {
        {"normal end", [](PtyTerminal& reader) { EscUntilEnded(reader); }, 0, 0},
        {"SIGTERM", signal(SIGTERM), -1, SIGTERM},
        {"SIGHUP", signal(SIGHUP), -1, SIGHUP},
        {"SIGINT", signal(SIGINT), -1, SIGINT},
        {"Ctrl-C", [](PtyTerminal& reader) { reader.Send("\x03"); }, -1, SIGINT},
        {"a crash", signal(SIGSEGV), -1, SIGSEGV},
    };
    // At the set-up screen, and with an article open in the reader.
    for (const bool reading : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (reading ? ", reading" : ", at set-up"));
            TempDir dir;
            WriteMinimalIssue(dir.Path());
            dir.Write("ENTRY.ART", PackedArticle("The article's one line\r\n"));
            PtyTerminal reader({.directory = dir.Path()});
            ASSERT_TRUE(ShowsTheReader(reader));
            ASSERT_TRUE(reader.WaitForText("Mouse Driver found"));
            // Without this the cooked mode found at the end would prove nothing: it must have been
            // off first.
            EXPECT_FALSE(reader.CookedMode());
            if (reading) {
                ASSERT_TRUE(PassSetUpAndOpen(reader, "The article's one line"));
            }
            c.end(reader);
            ASSERT_TRUE(reader.WaitForExit());
            EXPECT_EQ(reader.ExitCode(), c.exitCode);
            EXPECT_EQ(reader.TermSignal(), c.termSignal);
            ExpectTerminalRestored(reader);
        }
    }
}

TEST(ReaderEndToEnd, TheSetUpScreenInTheTerminalsColours) {
    TempDir dir;
    WriteMinimalIssue(dir.Path());
    PtyTerminal reader({.directory = dir.Path()});
    ASSERT_TRUE(reader.WaitForText("Mouse Driver found"));
    // The status lines: VGA 8 dark grey on VGA 7 light grey, which are ANSI 8 and 7.
    const CellColours status = reader.ColoursAt(20, 30);
    EXPECT_EQ(status.foreground, 8);
    EXPECT_EQ(status.background, 7);
    // Rows() counts from 0 and ColoursAt from 1, so index 29 is the same row 30 as above.
    EXPECT_NE(reader.Rows()[29].find("\u2551 \u2502 \u25A0 Structure file"), std::string::npos);
    ASSERT_TRUE(EndNormally(reader));
}

}  // namespace
}  // namespace mkv::testing
