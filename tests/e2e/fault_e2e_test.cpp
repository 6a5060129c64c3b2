// The reader under faults: a full disk, a run killed while it decodes, junk typed at it, a
// window that shrinks under it. Whatever happens, nothing stays on disk and the terminal is
// left as it was found.

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <random>
#include <set>
#include <string>

#include "e2e/pty_terminal.h"
#include "e2e/reader_session.h"
#include "e2e/terminal_restored.h"
#include "support/article_files.h"
#include "support/temp_dir.h"

namespace mkv::testing {
namespace {

// Numbered lines of `width` characters, CR LF after each.
std::string NumberedText(int lines, int width) {
    std::string text;
    for (int line = 1; line <= lines; ++line) {
        std::string row = "Line " + std::to_string(line) + " ";
        row.resize(static_cast<std::size_t>(width), static_cast<char>('a' + line % 26));
        text += row + "\r\n";
    }
    return text;
}

// The minimal issue with its entry's article, and a directory of its own for the scratch file.
struct FaultIssue {
    explicit FaultIssue(std::string_view text) {
        WriteMinimalIssue(dir.Path());
        dir.Write("ENTRY.ART", PackedArticle(text));
        std::filesystem::create_directory(scratch);
        before = Listing();
    }
    PtyOptions Options() const {
        return {.directory = dir.Path(), .environment = {"TMPDIR=" + scratch.string()}};
    }
    // Every name in the issue's directory and in the scratch directory.
    std::set<std::string> Listing() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path())) {
            names.insert(std::filesystem::relative(entry.path(), dir.Path()).string());
        }
        return names;
    }

    TempDir dir;
    std::filesystem::path scratch = dir.Path() / "scratch";
    std::set<std::string> before;
};

// Enter on the highlighted entry, and what it shows.
bool Open(PtyTerminal& reader, std::string_view shows) {
    return Type(reader, "\r", [&] { return reader.ScreenContains(shows); });
}

// Whether the process holds a file in the directory open: its scratch file, while it decodes.
bool HoldsFileIn(pid_t pid, const std::filesystem::path& directory) {
    std::error_code error;
    for (const auto& fd :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        const auto target = std::filesystem::read_symlink(fd.path(), error);
        if (!error && target.string().starts_with(directory.string() + "/"))
            return true;
    }
    return false;
}

// Watches the process without a pause: the decode of a large article lasts some milliseconds.
bool CatchDecoding(pid_t pid, const std::filesystem::path& scratch) {
    const auto deadline = std::chrono::steady_clock::now() + kGenerousTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (HoldsFileIn(pid, scratch))
            return true;
    }
    return false;
}

// As under `ulimit -f` in a shell, which leaves the signal a write past the limit raises at
// its default: the reader must not die of it.
TEST(FaultsEndToEnd, AScratchFileThatCannotGrowIsDiskFull) {
    FaultIssue issue(NumberedText(400, 60));
    PtyOptions options = issue.Options();
    options.fileSizeLimitBytes = 4096;  // the text takes 25 KiB
    PtyTerminal reader(options);
    ASSERT_TRUE(PastSetUp(reader));
    ASSERT_TRUE(Open(reader, "Hit any key to return to system"));
    EXPECT_TRUE(reader.ScreenContains("Disk full in module MKV13    at address "));
    ASSERT_TRUE(reader.AnswerPromptUntilExit("q"));
    EXPECT_EQ(reader.ExitCode(), 61);
    ExpectTerminalRestored(reader);
    EXPECT_EQ(issue.Listing(), issue.before);
}

TEST(FaultsEndToEnd, NoScratchFileStaysBehindWhicheverWayTheReaderEnds) {
    // A large article keeps the reader decoding long enough to be caught at it.
    const std::string large = NumberedText(6000, 1000);
    struct Case {
        const char* name;
        std::string text;
        std::function<void(PtyTerminal&, const FaultIssue&)> act;
        int exitCode;
        int termSignal;
    };
    const Case cases[] = {
        {"read, then Esc until it ends", NumberedText(30, 40),
         [](PtyTerminal& reader, const FaultIssue&) {
             ASSERT_TRUE(Open(reader, "Line 20 "));
             ASSERT_TRUE(EscUntilEnded(reader));
         },
         0, 0},
        {"a text that gives no line: Input past end of file", "\x1a after the end of the data",
         [](PtyTerminal& reader, const FaultIssue&) {
             ASSERT_TRUE(Open(reader, "Input past end of file in module MKV13"));
             reader.AnswerPromptUntilExit("q");
         },
         62, 0},
        {"SIGTERM while it decodes", large,
         [](PtyTerminal& reader, const FaultIssue& issue) {
             reader.Send("\r");
             ASSERT_TRUE(CatchDecoding(reader.Pid(), issue.scratch));
             reader.Signal(SIGTERM);
         },
         -1, SIGTERM},
        {"SIGKILL while it decodes", large,
         [](PtyTerminal& reader, const FaultIssue& issue) {
             reader.Send("\r");
             ASSERT_TRUE(CatchDecoding(reader.Pid(), issue.scratch));
             reader.Signal(SIGKILL);
         },
         -1, SIGKILL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FaultIssue issue(c.text);
        PtyTerminal reader(issue.Options());
        ASSERT_TRUE(PastSetUp(reader));
        c.act(reader, issue);
        ASSERT_TRUE(reader.WaitForExit());
        EXPECT_EQ(reader.ExitCode(), c.exitCode);
        EXPECT_EQ(reader.TermSignal(), c.termSignal);
        EXPECT_EQ(issue.Listing(), issue.before);
    }
}

// Junk as a terminal might send it, but no byte that the terminal's line discipline acts on
// itself (the signal keys, flow control) and no lone Esc, which the reader rightly takes as
// the Esc key: every Esc starts a sequence, and sequences are cut short, run on, or mangled.
std::string RandomInput(std::mt19937& random, std::size_t length) {
    const std::string lineDiscipline = "\x03\x1c\x1a\x11\x13\x16\x0f\x12\x17\x15\x04\x1b";
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> kind(0, 9);
    std::string input;
    while (input.size() < length) {
        switch (kind(random)) {
            case 0:
                input += "\x1b[";
                break;
            case 1:
                input += "\x1b[<" + std::to_string(byte(random) * 4) + ";" +
                         std::to_string(byte(random) - 20) + ";" + std::to_string(byte(random));
                input += byte(random) % 2 ? "M" : "m";
                break;
            case 2:
                input += "\x1bO";
                break;
            default: {
                const char c = static_cast<char>(byte(random));
                if (lineDiscipline.find(c) == std::string::npos)
                    input += c;
            }
        }
    }
    return input;
}

TEST(FaultsEndToEnd, RandomInputNeitherCrashesNorHangsTheReader) {
    FaultIssue issue(NumberedText(200, 50));
    PtyTerminal reader(issue.Options());
    ASSERT_TRUE(PastSetUp(reader));
    ASSERT_TRUE(Open(reader, "Line 1 "));
    std::mt19937 random(1994);
    for (int chunk = 0; chunk < 200; ++chunk) {
        reader.Send(RandomInput(random, 200));
        // Its answers are read meanwhile, so that neither side blocks on a full pty.
        reader.WaitUntil([] { return false; }, std::chrono::milliseconds(2));
        ASSERT_FALSE(reader.Exited()) << "after chunk " << chunk;
    }
    // Where the junk left it is anyone's guess, a sequence half read included; Ctrl-C ends it
    // from anywhere, as it ends any terminal program.
    reader.Send("\x03");
    ASSERT_TRUE(reader.WaitForExit());
    EXPECT_EQ(reader.TermSignal(), SIGINT);
    ExpectTerminalRestored(reader);
}

TEST(FaultsEndToEnd, AWindowShrunkAndRegrownMidArticleIsRepaintedAsItWas) {
    FaultIssue issue(NumberedText(100, 50));
    PtyTerminal reader(issue.Options());
    ASSERT_TRUE(PastSetUp(reader));
    ASSERT_TRUE(Open(reader, "Line 1 "));
    reader.Send("\x1b[6~");  // a page down, lines 20 to 39: not the screen it opened on
    ASSERT_TRUE(reader.WaitForText("Line 39 "));
    const auto before = reader.Rows();
    const CellColours textColours = reader.ColoursAt(8, 23);
    const CellColours markerColours = reader.ColoursAt(75, 23);

    reader.Resize(60, 30);
    ASSERT_TRUE(reader.WaitForText("MURKVALE needs a terminal of 80 x 50; this one is 60 x 30."));
    reader.Resize(80, 50);
    ASSERT_TRUE(reader.WaitUntil([&] { return reader.Rows() == before; }))
        << ::testing::PrintToString(reader.Rows());
    EXPECT_EQ(reader.ColoursAt(8, 23).foreground, textColours.foreground);
    EXPECT_EQ(reader.ColoursAt(8, 23).background, textColours.background);
    EXPECT_EQ(reader.ColoursAt(75, 23).background, markerColours.background);
    // And it still reads on.
    reader.Send("\x1b[6~");
    ASSERT_TRUE(reader.WaitForText("Line 39 "));
    ASSERT_TRUE(EscUntilEnded(reader));
    EXPECT_EQ(reader.ExitCode(), 0);
}

}  // namespace
}  // namespace mkv::testing
