/*
 * Opens articles from the menu with Enter and follows them from the file to the page on the
 * screen, or to the failure that stops them. Each run writes its file, starts an issue whose
 * single entry points at it, queues the keys and calls Play. After that the tests read the state,
 * the page store, the screen cells or the code in run.failed.
 */
#include "app/open_article.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "host/scripted/scripted_host.h"
#include "support/article_files.h"
#include "support/reader_run.h"

namespace mkv::app {
namespace {

using mkv::testing::End;
using mkv::testing::FixtureSections;
using mkv::testing::ReaderRun;

using mkv::testing::NumberedLines;

std::string Packed(std::string_view text) {
    return mkv::testing::PackedArticle(text);
}

// Contains zero bytes, so a string made from it needs the length 22; without it the copy would
// stop after the first byte.
const char kWorkedExample[] =
    "\x04\x00\x00\x00\x06\x00\x00\x00\x60\x14\x03\x80\x90\x1A\x05\x81\x12\xC9\x6C\x2A\x1C\x80";

// The other three sections stay empty, so Enter straight after Start can only mean this entry.
FixtureSections OneArticle(const std::string& target) {
    return {{{{.title = "The Article", .target = target, .summary = "About it"}}, {}, {}, {}}};
}

// Enter on entry 1 of section 1 opens it.
End OpenFirstEntry(ReaderRun& run, const std::string& target, const std::string& fileBytes) {
    run.dir.Write(target, fileBytes);
    run.Start(OneArticle(target));
    // Queued after Start, since input queued earlier would go to the set-up wait.
    run.host.Text("\r");
    return run.Play();
}

TEST(OpenArticle, TheWorkedExampleReadsAsHi) {
    ReaderRun run;
    EXPECT_EQ(OpenFirstEntry(run, "HI.ART", std::string(kWorkedExample, 22)), End::ScriptUsedUp);
    const auto& state = run.State();
    EXPECT_EQ(state.mode, data::kModeReader);
    EXPECT_EQ(state.savedSection, 1);
    EXPECT_EQ(state.topLine, 1);
    EXPECT_EQ(state.panelDrawn, 0);
    // The 4 decoded bytes are "HI" and a line end, which make one line; the line end is not
    // stored.
    EXPECT_EQ(state.lineCount, 1);
    EXPECT_EQ(run.program.magazine.pageStore.Line(1), "HI");
    const auto& cells = run.machine.Video().Shown();
    EXPECT_EQ(host::RowText(cells, 23, 8, 9), "HI");
    // Clears up to column 72 even where the article has no line, so nothing of the menu shows
    // through.
    EXPECT_EQ(host::RowText(cells, 24, 8, 72), std::string(65, ' '));
    EXPECT_EQ(host::RowText(cells, 47, 34, 44), "The Article");  // centred: (80 - 11) / 2
    EXPECT_EQ(run.machine.Files().OpenCount(), 0u);
}

TEST(OpenArticle, PagesAndReturnsToItsSection) {
    ReaderRun run;
    run.dir.Write("LONG.ART", Packed(NumberedLines(100)));
    run.Start(OneArticle("LONG.ART"));
    run.host.Text("\r");
    std::vector<std::int32_t> tops;
    const auto record = [&](pc::InputSink&) { tops.push_back(run.State().topLine); };
    // Recording in the script after each key catches every stop on the way; State after Play would
    // give only the last.
    for (int i = 0; i < 5; ++i) run.host.Key(pc::ExtendedKey(pc::scan::kPageDown)).Do(record);
    std::string lastRow;
    run.host.Do(
        [&](pc::InputSink&) { lastRow = host::RowText(run.machine.Video().Shown(), 42, 8, 15); });
    for (int i = 0; i < 5; ++i) run.host.Key(pc::ExtendedKey(pc::scan::kPageUp)).Do(record);
    run.host.Key(pc::CharacterKey(27, pc::scan::kEscape));
    EXPECT_EQ(run.Play(), End::ScriptUsedUp);
    EXPECT_EQ(tops, (std::vector<std::int32_t>{20, 39, 58, 77, 81, 62, 43, 24, 5, 1}));
    EXPECT_EQ(lastRow, "Line 100");
    EXPECT_EQ(run.State().mode, data::kModeMenu);
    // Esc in the reader goes back to the section the article was opened from; it does not close
    // that section as Esc in the menu does.
    EXPECT_EQ(run.State().currentSection, 1);
    EXPECT_EQ(run.State().currentEntry, 1);
    EXPECT_EQ(host::RowText(run.machine.Video().Shown(), 17, 18, 28), "The Article");
}

TEST(OpenArticle, FailuresOfTheArticleFile) {
    struct Case {
        const char* what;
        std::string target;
        std::string bytes;  // none written when empty and `write` is false
        bool write;
        FailureCode want;
    };
    // The three BadFileName cases are refused for the form of the name, whether or not such a file
    // exists. A well-formed name in a folder that is not there gives PathNotFound instead. The
    // zero bytes form a complete header with a decoded length of 0, so that file opens and yields
    // no line to read.
    const Case cases[] = {
        {"missing", "GONE.ART", "", false, FailureCode::FileNotFound},
        {"empty", "EMPTY.ART", "", true, FailureCode::InputPastEndOfFile},
        {"Ctrl-Z first", "CTRLZ.ART", "\x1a rest", true, FailureCode::InputPastEndOfFile},
        {"nothing decoded", "ZERO.ART", std::string("\0\0\0\0\0\0\0\0x", 9), true,
         FailureCode::InputPastEndOfFile},
        {"parent reference", "..\\OUT.ART", "", false, FailureCode::BadFileName},
        {"absolute", "/etc/hostname", "", false, FailureCode::BadFileName},
        {"drive letter", "C:STORY.ART", "", false, FailureCode::BadFileName},
        {"missing folder", "NOWHERE\\A.ART", "", false, FailureCode::PathNotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReaderRun run;
        if (c.write)
            run.dir.Write(c.target, c.bytes);
        run.Start(OneArticle(c.target));
        run.host.Text("\r");
        EXPECT_EQ(run.Play(), End::Failed);
        EXPECT_EQ(run.failed, c.want);
    }
}

TEST(OpenArticle, AFifoTargetIsRefusedWithoutHanging) {
    ReaderRun run;
    // Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
    // does here. The mode 0600 gives the owner access, so permissions are not what refuses it.
    ASSERT_EQ(mkfifo((run.dir.Path() / "PIPE.ART").c_str(), 0600), 0);
    run.Start(OneArticle("PIPE.ART"));
    run.host.Text("\r");
    EXPECT_EQ(run.Play(), End::Failed);
    EXPECT_EQ(run.failed, FailureCode::PathFileAccessError);
}

TEST(OpenArticle, TheStatusLineShowsWhichPhaseFailed) {
    // A missing file fails while the text is read: the left text is the red one. An article
    // that decodes to nothing fails after the switch to decoding: the right one is red.
    struct Case {
        bool write;
        std::uint8_t left, right;
    };
    // In both attributes the 7 is the light grey background; 4 is red text and 8 dark grey.
    for (const auto& c : {Case{false, 0x74, 0x78}, Case{true, 0x78, 0x74}}) {
        ReaderRun run;
        if (c.write)
            run.dir.Write("A.ART", std::string("\0\0\0\0\0\0\0\0x", 9));
        run.Start(OneArticle("A.ART"));
        run.host.Text("\r");
        ASSERT_EQ(run.Play(), End::Failed);
        const auto& cells = run.machine.Video().Shown();
        EXPECT_EQ(host::RowText(cells, 47, 8, 38), " Data being loaded into memory.");
        EXPECT_EQ(host::RowText(cells, 47, 42, 70), "   Decryption process active.");
        // Columns 9 and 45 hold the first letter of each text, after its leading blanks.
        EXPECT_EQ(pc::CellAt(cells, 47, 9).attribute, c.left);
        EXPECT_EQ(pc::CellAt(cells, 47, 45).attribute, c.right);
    }
}

}  // namespace
}  // namespace mkv::app
