// The presenter's bytes played on a terminal in memory (libvterm), for each terminal type the
// reader is shown on: after every picture of a long run like the reader's (lines scrolled one
// and several at a time, pages, the marker moving, cells and colours changing here and there,
// the last cell, pictures wholly new), every cell of the terminal shows what the picture holds,
// in the colours its type gives, and nothing past the picture is touched.

#include "host/terminal/presenter.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <stdexcept>
#include <string>

#include "e2e/virtual_terminal.h"
#include "host/margin_terminal.h"
#include "host/terminal/terminfo.h"
#include "host/terminal/text_colours.h"
#include "pc/cp437.h"

namespace mkv::host {
namespace {

using mkv::testing::CellColours;
using mkv::testing::MarginTerminal;
using mkv::testing::VirtualTerminal;

constexpr int kColumns = pc::kScreenColumns;
constexpr int kRows = pc::kScreenRows;

// The reader's page as the tests draw it: a frame of shade, a box of text, a scroll column.
constexpr int kTop = 23, kBottom = 42, kLeft = 8, kRight = 72, kScrollColumn = 75;
constexpr std::uint8_t kFrame = 0x78, kText = 0x7F, kBlank = 0x70, kArrow = 0x74;

void Put(pc::VideoBytes& cells, int row, int column, std::uint8_t glyph, std::uint8_t attribute) {
    const std::size_t at = pc::CellOffset(row, column);
    cells[at] = glyph;
    cells[at + 1] = attribute;
}

struct Page {
    std::vector<std::string> lines;
    int top = 0;     // the first line shown
    int marker = 0;  // the marker's row in the scroll column
};

pc::VideoBytes Draw(const Page& page) {
    pc::VideoBytes cells{};
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) Put(cells, row, column, 0xB0, kFrame);
    }
    for (int row = kTop - 1; row <= kBottom + 1; ++row) {
        Put(cells, row, kLeft - 1, 0xB3, kText);
        Put(cells, row, kRight + 1, 0xB3, kText);
        Put(cells, row, kScrollColumn, row == page.marker ? 0xB2 : 0xB1, kFrame);
    }
    // Arrows below the track, as the reader's scroll column has them.
    for (int row = kBottom - 5; row <= kBottom; ++row) {
        const bool arrow = row % 3 != 0;
        Put(cells, row, kScrollColumn, arrow ? 0x1F : 0xC4, arrow ? kArrow : kFrame);
    }
    for (int row = kTop; row <= kBottom; ++row) {
        const auto index = static_cast<std::size_t>(page.top + row - kTop);
        const std::string& line = index < page.lines.size() ? page.lines[index] : std::string();
        for (int column = kLeft; column <= kRight; ++column) {
            const auto at = static_cast<std::size_t>(column - kLeft);
            const char glyph = at < line.size() ? line[at] : ' ';
            Put(cells, row, column, static_cast<std::uint8_t>(glyph),
                glyph == ' ' ? kBlank : kText);
        }
    }
    return cells;
}

std::vector<std::string> Lines(std::mt19937& random, int count) {
    // Words of code page 437 too: "\x82t\x82" is "été", "\2345" is "£5".
    const char* words[] = {"fog",  "valley",    "the",   "forge",  "kettle", "a",     "river",
                           "moor", "\x82t\x82", "sheep", "bridge", "\2345",  "church"};
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        // Paragraphs indented, some lines empty, some as wide as the box.
        std::string line = i % 5 == 0 ? "  " : "";
        const auto length = i % 7 == 3 ? 0 : static_cast<std::size_t>(random() % 70);
        while (line.size() < length) line += std::string(words[random() % std::size(words)]) + " ";
        line.resize(std::min(line.size(), static_cast<std::size_t>(kRight - kLeft + 1)));
        lines.push_back(line);
    }
    return lines;
}

// A step the terminal's size is set again before: everything is sent again.
const std::string kAfterResize = "a line down after a resize";

// What the run shows, picture by picture, with a name for each step.
std::vector<std::pair<std::string, pc::VideoBytes>> ReadersRun() {
    std::mt19937 random(1994);
    Page page{.lines = Lines(random, 300), .top = 0, .marker = kTop};
    std::vector<std::pair<std::string, pc::VideoBytes>> pictures;
    const auto moveBy = [&](int lines, const std::string& what) {
        page.top = std::clamp(page.top + lines, 0, 280);
        page.marker = kTop + page.top * 14 / 280;
        pictures.emplace_back(what, Draw(page));
    };
    pictures.emplace_back("first page", Draw(page));
    for (int i = 0; i < 12; ++i) moveBy(1, "a line down");
    for (int i = 0; i < 4; ++i) moveBy(-1, "a line up");
    moveBy(1, kAfterResize);
    for (int i = 0; i < 5; ++i) moveBy(3, "three lines down");
    moveBy(-2, "two lines up");
    moveBy(19, "a page down");
    moveBy(-19, "a page up");
    for (int i = 0; i < 40; ++i) moveBy(1, "lines down to the marker's next row");
    // Cells about the scrolled band's edges, where its margins and region turn moves aside.
    pc::VideoBytes edges = Draw(page);
    const int rows[] = {kTop - 2, kTop - 1, kTop, kTop + 1, kBottom - 1, kBottom, kBottom + 1};
    const int columns[] = {kLeft - 3,  kLeft - 2, kLeft - 1,  kLeft,      kLeft + 1,
                           kRight - 1, kRight,    kRight + 1, kRight + 2, kRight + 3};
    for (int i = 0; i < 24; ++i) {
        for (int cell = 0; cell < 3; ++cell) {
            Put(edges, rows[random() % std::size(rows)], columns[random() % std::size(columns)],
                static_cast<std::uint8_t>('a' + random() % 26), kText);
        }
        pictures.emplace_back("cells about the band's edges", edges);
    }
    // A step back over the left margin from just inside it, and one on over the right.
    for (int row = kTop; row < kBottom; row += 4) {
        Put(edges, row, kLeft + 1, 'l', kBlank);
        Put(edges, row + 1, kLeft - 2, 'm', kText);
        Put(edges, row + 2, kRight - 1, 'r', kBlank);
        Put(edges, row + 2, kRight + 2, 's', kText);
    }
    pictures.emplace_back("steps over the margins", edges);
    moveBy(1, "a line down from there");
    pc::VideoBytes cells = Draw(page);
    for (int i = 0; i < 30; ++i) {
        const int row = 1 + static_cast<int>(random() % kRows);
        const int column = 1 + static_cast<int>(random() % kColumns);
        Put(cells, row, column, static_cast<std::uint8_t>(random()),
            static_cast<std::uint8_t>(random()));
        if (i % 5 == 4)
            pictures.emplace_back("cells and colours here and there", cells);
    }
    Put(cells, kRows, kColumns, 0xDB, 0x1E);
    pictures.emplace_back("the last cell", cells);
    Put(cells, kRows, kColumns - 1, 0x03, 0xCA);
    pictures.emplace_back("the cell before the last, blinking", cells);
    Put(cells, kRows, kColumns, 0x00, 0x1E);
    pictures.emplace_back("the last cell as byte 0", cells);
    for (auto& byte : cells) byte = static_cast<std::uint8_t>(random());
    pictures.emplace_back("a picture wholly new", cells);
    for (int i = 0; i < 6; ++i) moveBy(2, "back to the page, two lines at a time");
    return pictures;
}

// A cell's colours as the terminal must show a PC attribute.
CellColours Expected(std::uint8_t attribute, ColourDepth depth) {
    const Rendition rendition = RenditionOf(attribute, depth);
    CellColours colours{.foreground = rendition.foreground, .background = rendition.background};
    if (depth.direct) {
        colours.foreground = -2;
        colours.background = -2;
        colours.foregroundRgb = static_cast<std::uint32_t>(rendition.foreground);
        colours.backgroundRgb = static_cast<std::uint32_t>(rendition.background);
    }
    colours.blink = rendition.blink;
    colours.bold = rendition.bold;
    colours.reverse = rendition.reverse;
    return colours;
}

// A colour as a palette index, the terminal's own (-1), or 24-bit.
std::string Colour(int index, std::uint32_t rgb) {
    if (index != -2)
        return std::to_string(index);
    std::string text = "#";
    text += std::to_string(rgb);
    return text;
}

std::string Describe(const CellColours& colours) {
    return "fg " + Colour(colours.foreground, colours.foregroundRgb) + " bg " +
           Colour(colours.background, colours.backgroundRgb) + (colours.bold ? " bold" : "") +
           (colours.blink ? " blink" : "") + (colours.reverse ? " reverse" : "");
}

// The first cell that differs from the picture, or none.
std::string FirstDifference(const VirtualTerminal& terminal, const pc::VideoBytes& cells,
                            ColourDepth depth, int columns, int rows) {
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= columns; ++column) {
            const bool inPicture = row <= kRows && column <= kColumns;
            const pc::TextCell cell =
                inPicture ? pc::CellAt(cells, row, column) : pc::TextCell{' ', 0};
            const char32_t glyph = terminal.GlyphAt(column, row);
            CellColours want = inPicture ? Expected(cell.attribute, depth) : CellColours{};
            CellColours got = terminal.ColoursAt(column, row);
            // A plain blank shows its background alone.
            if (glyph == U' ' && !want.bold && !want.blink && !want.reverse) {
                for (CellColours* colours : {&want, &got}) {
                    colours->foreground = -1;
                    colours->foregroundRgb = 0;
                }
            }
            const bool same =
                glyph == pc::Cp437ToUnicode(cell.character) && Describe(got) == Describe(want);
            if (!same) {
                return "row " + std::to_string(row) + " column " + std::to_string(column) +
                       ": glyph U+" + std::to_string(glyph) + " " + Describe(got) + ", want U+" +
                       std::to_string(pc::Cp437ToUnicode(cell.character)) + " " + Describe(want);
            }
        }
    }
    return {};
}

// The same for the glyphs as a terminal that keeps xterm's margin rules places them.
std::string FirstGlyphDifference(const MarginTerminal& terminal, const pc::VideoBytes& cells) {
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            const char32_t want = pc::Cp437ToUnicode(pc::CellAt(cells, row, column).character);
            if (terminal.GlyphAt(column, row) != want) {
                return "row " + std::to_string(row) + " column " + std::to_string(column) + ": U+" +
                       std::to_string(terminal.GlyphAt(column, row)) + ", want U+" +
                       std::to_string(want);
            }
        }
    }
    return {};
}

// The entry terminfo has for a type; each one here comes with the project's packages.
Terminfo EntryOf(const char* type) {
    std::optional<Terminfo> entry = Terminfo::Load(type);
    if (!entry)
        throw std::runtime_error(std::string("terminfo has no entry for ") + type);
    return *entry;
}

struct TerminalCase {
    const char* type;
    bool margins;
    int columns;
    int rows;
};

std::string Name(const TerminalCase& c) {
    return std::string(c.type) + (c.margins ? " with margins " : " ") + std::to_string(c.columns) +
           "x" + std::to_string(c.rows);
}

// 24-bit colour as xterm-direct2 sends it: libvterm misreads xterm-direct's form, which names
// an empty colour space.
const TerminalCase kTerminals[] = {
    {"xterm-256color", true, 80, 50},   {"xterm-256color", false, 80, 50},
    {"xterm-256color", true, 100, 60},  {"xterm-256color", false, 100, 60},
    {"xterm-direct2", true, 80, 50},    {"screen-256color", false, 80, 50},
    {"screen-256color", false, 90, 52}, {"linux", false, 80, 50},
    {"vt100", false, 80, 50},
};

TEST(Presenter, EveryPictureReachesTheTerminalCellForCellOnEveryType) {
    const auto pictures = ReadersRun();
    for (const TerminalCase& c : kTerminals) {
        SCOPED_TRACE(Name(c));
        const Terminfo terminfo = EntryOf(c.type);
        Presenter presenter(terminfo, terminfo.Colours());
        presenter.Resize(c.columns, c.rows);
        if (c.margins)
            presenter.UseMargins();
        VirtualTerminal terminal(c.columns, c.rows);
        MarginTerminal strict(c.columns, c.rows);
        for (const auto& [what, cells] : pictures) {
            if (what == kAfterResize)
                presenter.Resize(c.columns, c.rows);
            presenter.Draw(cells);
            terminal.Feed(presenter.Output());
            strict.Feed(presenter.Output());
            presenter.Output().clear();
            ASSERT_EQ(FirstDifference(terminal, cells, terminfo.Colours(), c.columns, c.rows), "")
                << "after " << what;
            ASSERT_EQ(FirstGlyphDifference(strict, cells), "") << "after " << what;
        }
    }
}

// Everything again after the notice: the screen is the terminal's own meanwhile.
TEST(Presenter, TheNoticeThenThePictureWhole) {
    const auto pictures = ReadersRun();
    const Terminfo terminfo = EntryOf("xterm-256color");
    Presenter presenter(terminfo, terminfo.Colours());
    VirtualTerminal terminal(60, 30);
    presenter.Resize(60, 30);
    presenter.ShowNotice("MURKVALE needs a terminal\nof 80 x 50");
    terminal.Feed(presenter.Output());
    presenter.Output().clear();
    EXPECT_EQ(terminal.Text(1, 1, 25), "MURKVALE needs a terminal");
    EXPECT_EQ(terminal.Text(2, 1, 10), "of 80 x 50");
    EXPECT_EQ(terminal.ColoursAt(1, 1).background, -1);

    terminal.Resize(kColumns, kRows);
    presenter.Resize(kColumns, kRows);
    presenter.Draw(pictures[3].second);
    terminal.Feed(presenter.Output());
    presenter.Output().clear();
    EXPECT_EQ(FirstDifference(terminal, pictures[3].second, terminfo.Colours(), kColumns, kRows),
              "");
}

// Each type's way with the last cell: written with the automatic margins off where the type can
// turn them off, pushed in by inserting the cell before it where it cannot.
TEST(Presenter, TheLastCellIsWrittenWithoutAScroll) {
    struct Case {
        const char* type;
        std::vector<std::string_view> inOrder;  // what the bytes hold, one after the other
    };
    const Case cases[] = {
        {"xterm-256color", {"\x1b[?7l", "\u2588", "\x1b[?7h"}},
        {"linux", {"\x1b[?7l", "\u2588", "\x1b[?7h"}},
        {"vt100", {"\x1b[?7l", "\u2588", "\x1b[?7h"}},
        {"screen-256color", {"\u2588", "\x1b[4h", "x", "\x1b[4l"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const Terminfo terminfo = EntryOf(c.type);
        Presenter presenter(terminfo, terminfo.Colours());
        presenter.Resize(kColumns, kRows);
        VirtualTerminal terminal(kColumns, kRows);
        pc::VideoBytes cells{};
        presenter.Draw(cells);
        terminal.Feed(presenter.Output());
        presenter.Output().clear();
        Put(cells, kRows, kColumns, 0xDB, 0x07);
        Put(cells, kRows, kColumns - 1, 'x', 0x07);
        presenter.Draw(cells);
        const std::string sent = presenter.Output();
        std::size_t at = 0;
        for (const std::string_view part : c.inOrder) {
            at = sent.find(part, at);
            ASSERT_NE(at, std::string::npos)
                << ::testing::PrintToString(part) << " in " << ::testing::PrintToString(sent);
        }
        terminal.Feed(sent);
        EXPECT_EQ(FirstDifference(terminal, cells, terminfo.Colours(), kColumns, kRows), "");
    }
}

// Where the terminal has margins the band scrolls within them; where it has not, whole rows
// do, within a scroll region. Either way a line costs a fraction of its cells.
TEST(Presenter, ALineScrolledIsAScrollOfTheBand) {
    std::mt19937 random(7);
    Page page{.lines = Lines(random, 60), .top = 0, .marker = kTop};
    const pc::VideoBytes before = Draw(page);
    page.top = 1;
    const pc::VideoBytes after = Draw(page);
    for (const bool margins : {true, false}) {
        SCOPED_TRACE(margins ? "margins" : "whole rows");
        const Terminfo terminfo = EntryOf("xterm-256color");
        Presenter presenter(terminfo, terminfo.Colours());
        presenter.Resize(kColumns, kRows);
        if (margins)
            presenter.UseMargins();
        presenter.Draw(before);
        presenter.Output().clear();
        presenter.Draw(after);
        const std::string& sent = presenter.Output();
        EXPECT_NE(sent.find("\x1b[" + std::to_string(kTop) + ";" + std::to_string(kBottom) + "r"),
                  std::string::npos)
            << ::testing::PrintToString(sent);
        EXPECT_EQ(sent.find("\x1b[?69h") != std::string::npos, margins);
    }
}

}  // namespace
}  // namespace mkv::host
