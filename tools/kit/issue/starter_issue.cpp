/*
 * Keeps the starter issue's sources as text compiled into the program and hands them out as pairs
 * of path and content. The parts depend on each other: each article the catalogue names must have
 * a text whose file name, in capitals, gives that target, so WELCOME.ART needs
 * articles/welcome.txt. The texts are UTF-8, and it is the build that turns them into the reader's
 * form.
 */
#include "kit/issue/starter_issue.h"

#include "kit/art/menu_frame_source.h"
#include "kit/issue/issue_sources.h"

namespace mkv::kit {

namespace {

// Two heading lines, then the counts 1, 0, 0 and 2 for the four sections, each followed by its
// entries. The two blank lines at the end are the fifth and sixth of the Quit entry; without them
// it would be short and the catalogue out of step.
constexpr std::string_view kCatalogue =
    R"(My magazine: per section a count, then six lines an entry
MY MAGAZINE #1 - First Light
1
Welcome
WELCOME.ART
What this issue is, and how to read it
Change this entry in catalogue.txt and its
text in articles/welcome.txt, then build the
issue again.
0
0
2
How This Issue Was Made
MAKING.ART
From init to the reader, in four commands
init, build, check and the reader itself:
what each one does, and what to do when one
of them complains.
Quit
**QUIT
Leave the reader
Back to the prompt. Come back soon.


)";

// The width limit counts characters, not bytes: a box line takes three bytes here but one in code
// page 437.
constexpr std::string_view kWelcome = R"(  WELCOME
  ═══════

  This is the first issue of a new magazine: yours. It has two
  entries in two sections, the smallest issue that shows how the
  parts fit together.

  Every line of an article is at most 65 characters wide, the
  width of this page, and uses only the characters of code page
  437, the PC's own: letters with accents, box lines, blocks
  like ░▒▓█, and a few signs like · ° ± ½ £.

  Up and Down move a line, PgUp and PgDn a page, Esc goes back
  to the menu. With a mouse, the arrows on the right move a line
  and the track between them a page.
)";

constexpr std::string_view kMaking = R"(  HOW THIS ISSUE WAS MADE
  ═══════════════════════

  murkvale-kit init wrote the sources of this issue:

      catalogue.txt ..... the sections and their entries
      articles/ ......... one text for every article
      map.art ........... the menu picture and its hot-spots

  murkvale-kit build turned them into the files the reader
  reads, MURKVALE.STR, MURKVALE.MAP and one .ART file for each
  text, and checked the result the way the reader will read
  it. A finding names the source, the line and the column:
  an error is something the reader would fail on or lose, a
  warning something it would show wrongly.

  murkvale-kit check does the same check on any issue.

  Then the reader, murkvale, run in the built directory, shows
  the issue. Add an entry to the catalogue, write its text in
  articles/, build again, and read it.
)";

}  // namespace

// Built at the first call and kept for the whole run, so callers may hold on to the reference.
const std::vector<StarterFile>& StarterIssue() {
    // The catalogue and map use the names FindSources looks for. The article paths are spelled
    // out, and must stay in articles/ and end in .txt to be found.
    static const std::vector<StarterFile> files = {
        {kCatalogueSource, kCatalogue},
        {"articles/welcome.txt", kWelcome},
        {"articles/making.txt", kMaking},
        {kMapSource, kMenuFrameSource},
    };
    return files;
}

}  // namespace mkv::kit
