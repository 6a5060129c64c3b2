// Art from the editors people use: one artwork as a .BIN, an XBin and ANSI art comes in as
// the same cells, and each form's own ways (compression, palette and font, cursor moves and
// wrapping, iCE colours) are taken as their makers mean them.

#include "kit/art/editor_art.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/common/kit_error.h"

namespace mkv::kit {
namespace {

// The artwork: three rows of 80 cells.
std::vector<pc::TextCell> Artwork() {
    std::vector<pc::TextCell> cells(240, pc::TextCell{' ', 0x07});
    for (int i = 0; i < 4; ++i)
        cells[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>("HELO"[i]), 0x1E};
    cells[10] = {0x01, 0x0C};  // ☺, light red: a glyph of the control range
    for (int i = 80; i < 160; ++i) cells[static_cast<std::size_t>(i)] = {0xB0, 0x9F};  // bit 7 set
    cells[160] = {0x1E, 0x4A};  // ▲ and ▼, light green on red
    cells[161] = {0x1F, 0x4A};
    return cells;
}

std::string Sauce(char dataType, char fileType, int info1, int info2, bool ice) {
    std::string record = "SAUCE00" + std::string(121, '\0');
    record[94] = dataType;
    record[95] = fileType;
    record[96] = static_cast<char>(info1 & 0xFF);
    record[97] = static_cast<char>(info1 >> 8);
    record[98] = static_cast<char>(info2 & 0xFF);
    record[99] = static_cast<char>(info2 >> 8);
    record[105] = ice ? 1 : 0;
    return "\x1A" + record;
}

std::string AsBin(const std::vector<pc::TextCell>& cells) {
    std::string bytes;
    for (const auto& cell : cells)
        bytes += {static_cast<char>(cell.character), static_cast<char>(cell.attribute)};
    return bytes;
}

// Every kind of run: an attribute repeated, a whole cell repeated, raw cells, a character
// repeated; a palette and a font in front, both to be left out.
std::string AsXBin() {
    std::string bytes = "XBIN\x1A";
    bytes += {80, 0, 3, 0, 16, 15};  // width, height, font height; palette, font, compressed, iCE
    bytes += std::string(48, '\x2A');
    bytes += std::string(std::size_t{16} * 256, '\x55');
    const auto add = [&](std::initializer_list<int> values) {
        for (const int value : values) bytes += static_cast<char>(value);
    };
    add({0x83, 0x1E, 'H', 'E', 'L', 'O'});    // one attribute, four characters
    add({0xC5, ' ', 0x07});                   // one cell, six times
    add({0x00, 0x01, 0x0C});                  // one raw cell
    add({0xFF, ' ', 0x07, 0xC4, ' ', 0x07});  // 64 cells, then 5
    add({0xFF, 0xB0, 0x9F, 0xCF, 0xB0, 0x9F});
    add({0x81, 0x4A, 0x1E, 0x1F});
    add({0xFF, ' ', 0x07});
    bytes += static_cast<char>(0x40 | 13);  // one character, fourteen attributes
    bytes += ' ';
    bytes += std::string(14, '\x07');
    return bytes;
}

// The cursor saved and restored, moved forward, the glyphs of the control range, bold as the
// bright colours, a row written to its end and wrapped, blink as a bright background.
std::string AsAnsi() {
    return "\x1b[0;1;33;44mHE\x1b[sXX\x1b[uLO\x1b[0m\x1b[6C\x1b[1;31m\x01\r\n"
           "\x1b[0;1;37;44;5m" +
           std::string(80, '\xB0') + "\x1b[0;1;32;41m\x1E\x1F\x1b[0m\r\n" +
           Sauce(1, 1, 80, 3, true);
}

std::vector<pc::TextCell> Cells(const std::string& bytes, const std::string& name,
                                std::vector<Diagnostic>& notes, const ImportOptions& options = {}) {
    const Picture picture =
        ScreenPicture(ReadEditorArt(bytes, name, options, notes), options.rows, name, notes);
    std::vector<pc::TextCell> cells;
    cells.reserve(picture.cells.size());
    for (const auto& cell : picture.cells) cells.push_back(cell.value_or(pc::TextCell{0, 0}));
    return cells;
}

TEST(EditorArt, OneArtworkInThreeFormsIsTheSameCells) {
    struct Form {
        std::string name;
        std::string bytes;
        std::vector<std::string> notes;
    };
    const Form forms[] = {
        {"art.bin", AsBin(Artwork()), {}},
        {"art.xb",
         AsXBin(),
         {"art.xb: note: its palette is left out: the reader shows the VGA's own 16 colours",
          "art.xb: note: its font is left out: the reader shows the code page 437 font"}},
        {"art.ans",
         AsAnsi(),
         {"art.ans: note: its colours are iCE colours, attribute bit 7 a bright background; the "
          "source keeps the bit, which the reader shows as blinking"}},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.name);
        std::vector<Diagnostic> notes;
        EXPECT_EQ(Cells(form.bytes, form.name, notes), Artwork());
        std::vector<std::string> described;
        described.reserve(notes.size());
        for (const auto& note : notes) described.push_back(FormatDiagnostic(note, ""));
        EXPECT_EQ(described, form.notes);
    }
}

TEST(EditorArt, AnsiWrapsAtItsWidthAndATallerPieceGivesAWindow) {
    // Six hundred rows, each its number, sent down by line feeds past the emulator's own
    // screen, whose rows scroll off its top; the SAUCE record's width of 40 wraps a line of 50.
    std::string ansi;
    for (int row = 1; row <= 600; ++row) ansi += std::to_string(row) + "\r\n";
    std::vector<Diagnostic> notes;
    EXPECT_THROW(Cells(ansi, "tall.ans", notes), KitError);
    const auto window =
        Cells(ansi, "tall.ans", notes, {.width = std::nullopt, .rows = RowRange{551, 600}});
    ASSERT_EQ(window.size(), 50u * 80u);
    EXPECT_EQ(
        std::string({static_cast<char>(window[0].character), static_cast<char>(window[1].character),
                     static_cast<char>(window[2].character)}),
        "551");
    EXPECT_EQ(window[49 * 80 + 2].character, '0');

    const std::string wrapped = std::string(50, 'w') + Sauce(1, 1, 40, 0, false);
    const auto cells = Cells(wrapped, "wrap.ans", notes);
    ASSERT_EQ(cells.size(), 2u * 80u);
    EXPECT_EQ(cells[39].character, 'w');
    EXPECT_EQ(cells[40], (pc::TextCell{0, 0}));  // past the art's 40 columns: not drawn
    EXPECT_EQ(cells[80 + 9].character, 'w');
    EXPECT_EQ(cells[80 + 10].character, ' ');
}

TEST(EditorArt, SequencesTheEmulatorCannotTakeAreLeftOut) {
    // A repeat with nothing to repeat (the emulator would loop for ever), seventeen
    // parameters (it would fail), an escape that starts no sequence: none reach it.
    std::vector<Diagnostic> notes;
    const auto cells =
        Cells("\x1b[1;b\x1b[1;;;;;;;;;;;;;;;;;0;47mx\x1b\x1b\xE2y\x1b[99999999Cz\x1b[3b", "odd.ans",
              notes);
    ASSERT_EQ(cells.size(), 80u);
    EXPECT_EQ(cells[0], (pc::TextCell{'x', 0x07}));
    EXPECT_EQ(cells[1].character, 0xE2);
    EXPECT_EQ(cells[2].character, 'y');
    EXPECT_EQ(cells[3].character, 'z');
    EXPECT_EQ(cells[4].character, ' ');
}

TEST(EditorArt, AnXBinCutShortIsRefused) {
    std::string xbin = AsXBin();
    std::vector<Diagnostic> notes;
    for (const std::size_t size : {std::size_t{7}, std::size_t{200}, xbin.size() - 3}) {
        SCOPED_TRACE(size);
        try {
            Cells(xbin.substr(0, size), "cut.xb", notes);
            ADD_FAILURE() << "read";
        } catch (const KitError& error) {
            EXPECT_EQ(Describe(error).substr(0, 17), "cut.xb: error: it");
        }
    }
    // A header that claims more cells than any file could hold takes no room for them.
    std::string huge = "XBIN\x1A";
    huge += {'\xFF', '\xFF', '\xFF', '\xFF', 16, 0};
    EXPECT_THROW(Cells(huge, "huge.xb", notes), KitError);
}

}  // namespace
}  // namespace mkv::kit
