// The authoring guide's four commands, as a new author types them: init, build, and the reader
// in a terminal on the built issue, opening both articles and ending on the quit entry.

#include <gtest/gtest.h>

#include <string>

#include "e2e/pty_terminal.h"
#include "e2e/reader_session.h"
#include "kit_run.h"
#include "support/temp_dir.h"

namespace {

using mkv::testing::PtyTerminal;

TEST(AuthorEndToEnd, FromInitToReadingTheIssue) {
    mkv::testing::TempDir dir;
    ASSERT_EQ(mkv::testing::RunKit("init myissue >/dev/null"), 0) << mkv::testing::KitErrors();
    ASSERT_EQ(mkv::testing::RunKit("build myissue myissue/built >/dev/null"), 0)
        << mkv::testing::KitErrors();
    PtyTerminal reader({.directory = dir.Path() / "myissue/built"});
    ASSERT_TRUE(reader.WaitForText("MY MAGAZINE #1 - First Light"));
    ASSERT_TRUE(mkv::testing::PastSetUp(reader));
    ASSERT_TRUE(reader.WaitForText("What this issue is, and how to read it"));
    // Enter opens the first section's entry; Esc goes back to its list.
    ASSERT_TRUE(mkv::testing::Type(reader, "\r", [&] { return reader.ScreenContains("WELCOME"); }));
    ASSERT_TRUE(mkv::testing::Type(reader, "\x1b", [&] {
        return reader.ScreenContains("Change this entry in catalogue.txt");
    }));
    // Left to the fourth section, Enter on its first entry, back, Down to Quit, Enter.
    ASSERT_TRUE(mkv::testing::Type(reader, "\x1b[D", [&] {
        return reader.ScreenContains("From init to the reader, in four commands");
    }));
    ASSERT_TRUE(mkv::testing::Type(
        reader, "\r", [&] { return reader.ScreenContains("HOW THIS ISSUE WAS MADE"); }));
    // Back in the list: its description, which the reader's page does not show.
    ASSERT_TRUE(mkv::testing::Type(reader, "\x1b", [&] {
        return reader.ScreenContains("what each one does, and what to do when one");
    }));
    ASSERT_TRUE(mkv::testing::Type(reader, "\x1b[B", [&] {
        return reader.ScreenContains("Back to the prompt. Come back soon.");
    }));
    reader.Send("\r");
    ASSERT_TRUE(reader.WaitForExit());
    EXPECT_EQ(reader.ExitCode(), 0);
}

}  // namespace
