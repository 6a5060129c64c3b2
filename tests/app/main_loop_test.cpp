/*
 * Plays scripted keys, clicks and pauses through the whole reader and checks the state and the
 * screen they leave. Start writes an issue and brings the reader to its menu, calls on host queue
 * the input, and Play runs until the script is used up, the loop returns, the program ends or a
 * failure stops it. A later Play goes on from where the one before stopped, so a test can look in
 * between. Tables of cases build a new ReaderRun for each case, because section, entry, mode and
 * insult cycle carry over from one input to the next.
 */
#include "app/main_loop.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/program.h"
#include "host/scripted/scripted_host.h"
#include "support/article_files.h"
#include "support/issue_fixture.h"
#include "support/reader_run.h"

namespace mkv::app {
namespace {

using mkv::testing::End;
using mkv::testing::FixtureEntry;
using mkv::testing::FixtureSections;
using mkv::testing::ReaderRun;
using pc::ExtendedKey;
namespace scan = pc::scan;

// The entries have titles but no target, so they serve for moving about and not for opening. A
// count of 0 gives an empty section.
std::vector<FixtureEntry> Entries(int count) {
    std::vector<FixtureEntry> entries;
    for (int i = 1; i <= count; ++i) entries.push_back({.title = "Entry " + std::to_string(i)});
    return entries;
}

// Inheriting ReaderRun lets a test call Start, Play and State directly on a run of its own.
class MainLoopTest : public ::testing::Test, public ReaderRun {};

// The tests rely on these counts and positions: seven entries, three, none, and in section 4 a
// separator at 2, an unknown command at 3, the configuration at 4 and quit at 5. Moving an entry
// changes what the key sequences below reach.
const FixtureSections kSections = {
    Entries(7),
    Entries(3),
    {},
    {{.title = "Separator follows"},
     {.title = "--"},
     {.title = "Unknown command", .target = "**DANCE"},
     {.title = "Configure", .target = "**CONFIG"},
     {.title = "Quit", .target = "**QUIT"}},
};

TEST_F(MainLoopTest, StartsOnSectionOneEntryOne) {
    // No Play follows: Start alone has to leave the menu ready.
    Start(kSections);
    EXPECT_EQ(State().mode, data::kModeMenu);
    EXPECT_EQ(State().currentSection, 1);
    EXPECT_EQ(State().currentEntry, 1);
    EXPECT_EQ(State().panelDrawn, 1);
    EXPECT_EQ(State().quitRequested, "NO");
}

TEST_F(MainLoopTest, KeysInTheMenu) {
    struct Case {
        const char* what;
        std::vector<pc::KeyWord> keys;
        std::int16_t section, entry;
    };
    const pc::KeyWord left = ExtendedKey(scan::kLeft), right = ExtendedKey(scan::kRight),
                      up = ExtendedKey(scan::kUp), down = ExtendedKey(scan::kDown),
                      esc = pc::CharacterKey(27, scan::kEscape);
    // Expected values follow from kSections. Up from entry 1 wraps to 7; Right then enters section
    // 2, which has three entries, so 7 becomes 3; another Right enters the empty section 3 and
    // gives 1. Esc sets the section to 0 but leaves the entry number alone.
    const Case cases[] = {
        {"left from 1 wraps to 4", {left}, 4, 1},
        {"right from 4 wraps to 1", {left, right}, 1, 1},
        {"from no section left gives 4", {esc, left}, 4, 1},
        {"from no section right gives 1", {esc, right}, 1, 1},
        {"entry 7 to a 3-entry section", {up, right}, 2, 3},
        {"entry 7 to an empty section", {up, right, right}, 3, 1},
        {"up from 1 goes to the last", {up}, 1, 7},
        {"down from the last wraps", {up, down}, 1, 1},
        {"down", {down, down}, 1, 3},
        {"page keys do nothing", {ExtendedKey(scan::kPageDown), ExtendedKey(scan::kPageUp)}, 1, 1},
        {"esc closes the section", {down, esc}, 0, 2},
        {"a separator entry keeps its number", {down, left}, 4, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReaderRun run;
        run.Start(kSections);
        for (const auto key : c.keys) run.host.Key(key);
        // ScriptUsedUp means that the loop was still waiting for input, so none of these sequences
        // may end the program.
        EXPECT_EQ(run.Play(), End::ScriptUsedUp);
        EXPECT_EQ(run.State().currentSection, c.section);
        EXPECT_EQ(run.State().currentEntry, c.entry);
        EXPECT_EQ(run.State().insultIndex, 0);
    }
}

TEST_F(MainLoopTest, EscTwiceEndsTheLoop) {
    Start(kSections);
    // The first Esc closes section 1 and the second, with no section open, asks to quit. The loop
    // then returns by itself, unlike the quit entry, which ends the program from inside it.
    host.Key(pc::CharacterKey(27, scan::kEscape)).Key(pc::CharacterKey(27, scan::kEscape));
    EXPECT_EQ(Play(), End::LoopReturned);
    EXPECT_EQ(State().quitRequested, "YES");
}

TEST_F(MainLoopTest, EnterOnTheQuitEntryEndsAtOnce) {
    Start(kSections);
    // Left wraps from section 1 to 4, and four Downs lead from entry 1 to 5, passing the separator
    // on the way.
    host.Key(ExtendedKey(scan::kLeft));
    for (int i = 0; i < 4; ++i) host.Key(ExtendedKey(scan::kDown));
    host.Text("\r");
    EXPECT_EQ(Play(), End::ProgramEnded);
    EXPECT_EQ(State().currentEntry, 5);
}

TEST_F(MainLoopTest, EntriesThatOpenNothingOnlyMoveTheInsultCycle) {
    struct Case {
        const char* what;
        int downs;
    };
    const Case cases[] = {
        {"a separator", 1}, {"an unknown command", 2}, {"the config", 3}, {"an empty row", 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReaderRun run;
        run.Start(kSections);
        run.host.Key(ExtendedKey(scan::kLeft));
        for (int i = 0; i < c.downs; ++i) run.host.Key(ExtendedKey(scan::kDown));
        // Space acts on the chosen entry as Enter does.
        run.host.Text(" ");
        EXPECT_EQ(run.Play(), End::ScriptUsedUp);
        EXPECT_EQ(run.State().mode, data::kModeMenu);
        EXPECT_EQ(run.State().insultIndex, 1);  // the emulated click found no hot-spot
    }
}

TEST_F(MainLoopTest, ClicksOnTheListAndTheButtons) {
    Start(kSections);
    // List rows map to entries as row - 16, so row 20 is entry 4 and row 27 is entry 11, although
    // section 1 has only seven.
    host.Click(30, 20);  // row 20: entry 4
    EXPECT_EQ(Play(), End::ScriptUsedUp);
    EXPECT_EQ(State().currentEntry, 4);
    host.Click(30, 27);  // an empty row is highlighted all the same
    EXPECT_EQ(Play(), End::ScriptUsedUp);
    EXPECT_EQ(State().currentEntry, 11);
    // A section button puts the entry back to 1. The Right key would have kept the number as far
    // as section 2 allows and ended on 3, as in KeysInTheMenu.
    host.Click(30, 47);  // button B
    EXPECT_EQ(Play(), End::ScriptUsedUp);
    EXPECT_EQ(State().currentSection, 2);
    EXPECT_EQ(State().currentEntry, 1);
    // The list rows carry no hot-spot: each click there moved the insult cycle on, silently.
    EXPECT_EQ(State().insultIndex, 2);
}

TEST_F(MainLoopTest, TheSetUpWaitEndsOnAKeyThatIsNotActedOnAndAClickDoesNotEndIt) {
    // Queued before Start, so the click arrives during the set-up wait. The Esc given to Start is
    // what ends that wait; had the loop seen it, section 1 would be closed, and had it seen the
    // click, the insult cycle would have moved.
    host.Click(40, 5);  // the logo, which would give an insult
    Start(kSections, "\x1b");
    EXPECT_EQ(Play(), End::ScriptUsedUp);
    EXPECT_EQ(State().quitRequested, "NO");
    EXPECT_EQ(State().currentSection, 1);
    EXPECT_EQ(State().insultIndex, 0);
}

TEST_F(MainLoopTest, KeysTypedWhileAButtonIsHeldAreDiscarded) {
    Start(kSections);
    host.MoveToCell(30, 47).Button(0, true);  // button B
    // The key arrives between press and release. If it survived the release, Down would take
    // section 2 from entry 1 to 2.
    host.Key(ExtendedKey(scan::kDown)).Wait(std::chrono::milliseconds(80));
    host.Button(0, false);
    EXPECT_EQ(Play(), End::ScriptUsedUp);
    EXPECT_EQ(State().currentSection, 2);
    EXPECT_EQ(State().currentEntry, 1);
}

// Inputs that have no meaning where they are given: nothing changes, nothing is drawn.
TEST(InputsThatDoNothing, LeaveTheStateAndTheScreenAsTheyWere) {
    struct Case {
        const char* what;
        bool inReader;
        std::function<void(host::ScriptedHost&)> input;
    };
    // The word is captured by value because the returned function runs long after this call has
    // ended.
    const auto key = [](pc::KeyWord word) {
        return [word](host::ScriptedHost& host) { host.Key(word); };
    };
    const Case cases[] = {
        {"hot-spot 3 in the reader", true, [](host::ScriptedHost& host) { host.Click(45, 47); }},
        {"Left in the reader", true, key(ExtendedKey(scan::kLeft))},
        {"Right in the reader", true, key(ExtendedKey(scan::kRight))},
        {"Enter in the reader", true, key(pc::CharacterKey('\r', scan::kEnter))},
        {"space in the reader", true, key(pc::CharacterKey(' ', scan::kSpace))},
        {"Up with no section", false, key(ExtendedKey(scan::kUp))},
        {"Down with no section", false, key(ExtendedKey(scan::kDown))},
        {"Enter with no section", false, key(pc::CharacterKey('\r', scan::kEnter))},
    };
    const std::string article = mkv::testing::PackedArticle(mkv::testing::NumberedLines(40));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReaderRun run;
        run.dir.Write("LINES.ART", article);
        run.Start({{{{.title = "Lines", .target = "LINES.ART"}}, {}, {}, {}}});
        // Into the reader and one line down, or out of the section.
        if (c.inReader)
            run.host.Text("\r").Key(ExtendedKey(scan::kDown));
        else
            run.host.Key(pc::CharacterKey(27, scan::kEscape));
        // This first Play only reaches the starting position; the input under test goes in
        // afterwards.
        ASSERT_EQ(run.Play(), End::ScriptUsedUp);
        // A copy, so that the second Play cannot change the values it is compared with.
        const data::AppState before = run.State();
        const pc::VideoBytes screen = run.machine.Video().Shown();
        c.input(run.host);
        EXPECT_EQ(run.Play(), End::ScriptUsedUp);
        EXPECT_EQ(run.State().mode, before.mode);
        EXPECT_EQ(run.State().currentSection, before.currentSection);
        EXPECT_EQ(run.State().topLine, before.topLine);
        // Comparing the whole video memory also catches a change that leaves the state as it was.
        EXPECT_EQ(run.machine.Video().Shown(), screen);
    }
}

TEST_F(MainLoopTest, TypedAheadKeysAreDiscardedWithAMouseAndTakenOneAPassWithout) {
    for (bool mouse : {true, false}) {
        SCOPED_TRACE(mouse);
        ReaderRun run(mouse);
        run.Start(kSections);
        // All three keys are typed in a single script step, so two are still waiting when the
        // first is acted on. Separate host.Key calls would not show this: KeysInTheMenu has them
        // acted on one by one.
        run.host.Do([](pc::InputSink& input) {
            for (int i = 0; i < 3; ++i) input.KeyTyped(ExtendedKey(scan::kDown));
        });
        EXPECT_EQ(run.Play(), End::ScriptUsedUp);
        // With a mouse the pass throws the waiting keys away, so 1 becomes 2. Without one each
        // pass takes a key, so 1 becomes 4.
        EXPECT_EQ(run.State().currentEntry, mouse ? 2 : 4);
    }
}

// Whatever a pass did, or failed to do, the next input the reader waits for is acted on: a key
// or a click that changes nothing must not leave the PC blocked where input is thrown away.
TEST(InputAfterAPassThatChangedNothing, IsActedOn) {
    using Script = std::function<void(host::ScriptedHost&)>;
    using Acted = std::function<bool(const data::AppState&)>;
    // Each case gives an input without effect, then one whose effect acted can recognise. If the
    // second were swallowed, acted would return false.
    struct Case {
        const char* what;
        bool inReader;
        Script first;  // changes nothing
        Script then;
        Acted acted;
    };
    const auto key = [](pc::KeyWord word) {
        return Script([word](host::ScriptedHost& host) { host.Key(word); });
    };
    const auto click = [](int column, int row) {
        return Script([=](host::ScriptedHost& host) { host.Click(column, row); });
    };
    const Script down = key(ExtendedKey(scan::kDown));
    const Acted oneLineDown = [](const data::AppState& state) { return state.topLine == 2; };
    const Acted nextEntry = [](const data::AppState& state) { return state.currentEntry == 2; };
    // The first click brings up an insult and the second, three seconds later, ends it. The case's
    // own click on a section button then has to count as a new one.
    const Script insultEndedByAClick = [](host::ScriptedHost& host) {
        host.Click(40, 5).Wait(std::chrono::seconds(3)).Click(40, 5);
    };
    const Case cases[] = {
        {"Up at line 1", true, key(ExtendedKey(scan::kUp)), down, oneLineDown},
        {"x in the reader", true, key(pc::CharacterKey('x')), down, oneLineDown},
        {"Tab in the reader", true, key(pc::CharacterKey('\t')), down, oneLineDown},
        {"Home in the reader", true, key(ExtendedKey(scan::kHome)), down, oneLineDown},
        {"page up by mouse at line 1", true, click(75, 25), down, oneLineDown},
        {"hot-spot 3 in the reader", true, click(45, 47), down, oneLineDown},
        {"x in the menu", false, key(pc::CharacterKey('x')), down, nextEntry},
        {"Home in the menu", false, key(ExtendedKey(scan::kHome)), down, nextEntry},
        {"the chosen section's button", false, click(15, 47), down, nextEntry},
        {"the chosen section's button, then a click", false, click(15, 47), click(30, 18),
         nextEntry},
        {"an insult ended by a click, then a section button", false, insultEndedByAClick,
         click(30, 47), [](const data::AppState& state) { return state.currentSection == 2; }},
    };
    const std::string article = mkv::testing::PackedArticle(mkv::testing::NumberedLines(40));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReaderRun run;
        run.dir.Write("LINES.ART", article);
        // The second entry is needed for the menu cases: with one entry, Down would wrap back to 1
        // and look like a lost key.
        run.Start({{{{.title = "Lines", .target = "LINES.ART"}, {.title = "Second"}}, {}, {}, {}}});
        if (c.inReader)
            run.host.Text("\r");
        c.first(run.host);
        run.host.Wait(std::chrono::seconds(1));  // a person looks before the next input
        c.then(run.host);
        EXPECT_EQ(run.Play(), End::ScriptUsedUp);
        // The mode must match too, since neither input may open or close the article.
        EXPECT_EQ(run.State().mode, c.inReader ? data::kModeReader : data::kModeMenu);
        EXPECT_TRUE(c.acted(run.State()));
    }
}

TEST_F(MainLoopTest, AHeldArrowRepeatsAboutEighteenStepsASecond) {
    // Fourteen entries keep the held arrow from wrapping, which would make the step count
    // unreadable.
    Start({Entries(14), {}, {}, {}});
    host.MoveToCell(75, 39).Button(0, true).Wait(std::chrono::milliseconds(500));
    host.Button(0, false);
    EXPECT_EQ(Play(), End::ScriptUsedUp);
    // Down from entry 1, one step at the press and then one a clock tick while held.
    EXPECT_GE(State().currentEntry, 1 + 8);
    // Half a second holds about 9 ticks at 18.2 a second, so with the step at the press the entry
    // lands near 11. The bounds 9 and 12 allow for where the press falls between ticks, and 12 is
    // still below the 14 entries.
    EXPECT_LE(State().currentEntry, 1 + 11);
}

}  // namespace
}  // namespace mkv::app

namespace mkv::app {
namespace {

TEST(Insults, AClickOnNothingShowsOneAndTheScreenComesBackInBothModes) {
    for (bool reader : {false, true}) {
        SCOPED_TRACE(reader ? "reader" : "menu");
        ReaderRun run;
        run.dir.Write("HI.ART", std::string("\x04\x00\x00\x00\x06\x00\x00\x00\x60\x14\x03\x80"
                                            "\x90\x1A\x05\x81\x12\xC9\x6C\x2A\x1C\x80",
                                            22));
        run.Start({{{{.title = "Hi", .target = "HI.ART", .summary = "Greeting"}}, {}, {}, {}}});
        if (reader)
            run.host.Text("\r");
        // The Do steps below fill these while Play runs, at their place in the script and not
        // where they are written.
        pc::VideoBytes before{}, during{};
        run.host.Do([&](pc::InputSink&) { before = run.machine.Video().Shown(); });
        run.host.Click(40, 5);  // the logo: no hot-spot
        run.host.Wait(std::chrono::seconds(3));
        // The screen is copied before the key is typed, because that key takes the insult away.
        run.host.Do([&](pc::InputSink& input) {
            during = run.machine.Video().Shown();
            input.KeyTyped(pc::CharacterKey('k'));
        });
        EXPECT_EQ(run.Play(), End::ScriptUsedUp);
        // Enter's emulated click found no hot-spot either: it moved the cycle on, unseen.
        const int shown = reader ? 2 : 1;
        EXPECT_EQ(run.State().insultIndex, shown);
        // Columns 7 to 75 are 69 cells, so the expected line is filled up with blanks and cut to
        // 69. Row 47 carries the insult's second line and row 46 its first.
        EXPECT_EQ(
            host::RowText(during, 47, 7, 75),
            (run.program.magazine.insults.Line(shown, 2) + std::string(69, ' ')).substr(0, 69));
        // After the key the covered part must be back exactly, in the article as well as in the
        // menu.
        EXPECT_EQ(run.machine.Video().Shown(), before);
    }
}

// The first and the last screen column are never a hot-spot, whatever the map says there.
TEST(Insults, AClickInTheFirstOrTheLastColumnShowsOne) {
    for (const int column : {1, 80}) {
        SCOPED_TRACE(column);
        ReaderRun run;
        run.Start(kSections);
        // Row 47 is the row of the section buttons, which makes it a good place to show that the
        // column decides.
        run.host.Click(column, 47).Wait(std::chrono::seconds(3));
        pc::VideoBytes during{};
        run.host.Do([&](pc::InputSink& input) {
            during = run.machine.Video().Shown();
            input.KeyTyped(pc::CharacterKey('k'));
        });
        EXPECT_EQ(run.Play(), End::ScriptUsedUp);
        EXPECT_EQ(run.State().insultIndex, 1);
        EXPECT_EQ(host::RowText(during, 46, 7, 75),
                  (run.program.magazine.insults.Line(1, 1) + std::string(69, ' ')).substr(0, 69));
    }
}

TEST(Insults, NoneWithoutAMouse) {
    ReaderRun run(false);
    run.Start(kSections);
    run.host.Key(ExtendedKey(scan::kLeft)).Key(ExtendedKey(scan::kDown)).Text(" ");
    EXPECT_EQ(run.Play(), End::ScriptUsedUp);
    EXPECT_EQ(run.State().currentEntry, 2);
    // The same kind of step on the separator moves the cycle to 1 when there is a mouse; without
    // one there is no emulated click to do it.
    EXPECT_EQ(run.State().insultIndex, 0);
}

}  // namespace
}  // namespace mkv::app
