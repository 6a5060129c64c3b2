// The .BIN form: export, and import with its width, a window of rows and every attribute.

#include "kit/art/bin_form.h"

#include <gtest/gtest.h>

#include "art_fixture.h"
#include "kit/art/import_cells.h"
#include "kit/common/kit_error.h"

namespace mkv::kit {
namespace {

using mkv::testing::ArtText;

// A cell is two bytes, the character and then the attribute, so the default 80 cells make a row of
// 160 bytes.
std::string Row(char character, char attribute, int cells = 80) {
    std::string row;
    for (int column = 0; column < cells; ++column) row += {character, attribute};
    return row;
}

// A SAUCE record for a .BIN `width` cells wide, with `comments` comment lines before it.
std::string BinSauce(int width, int comments = 0, bool ice = false) {
    // The record is 128 bytes long, the 7 written here and 121 zeros, and the fields below are set
    // at their fixed places in it.
    std::string record = "SAUCE00" + std::string(121, '\0');
    record[94] = 5;  // binary text
    // The field holds half the width in one byte, so a width of 160 is stored as 80 and an odd
    // width cannot be told.
    record[95] = static_cast<char>(width / 2);
    record[104] = static_cast<char>(comments);
    record[105] = ice ? 1 : 0;
    // The end-of-file character comes first, then the comment block, then the record, which must
    // be the last 128 bytes of the file.
    std::string before = "\x1A";
    if (comments > 0)
        before += "COMNT" + std::string(64 * static_cast<std::size_t>(comments), 'c');
    return before + record;
}

// Goes through both steps of an import: the bytes are read into rows of the file's width, then
// fitted to the screen with the chosen window of rows. The notes gathered on the way are dropped.
Picture Imported(const std::string& bytes, const ImportOptions& options = {}) {
    std::vector<Diagnostic> notes;
    return ScreenPicture(ReadEditorArt(bytes, "x.bin", options, notes), options.rows, "x.bin",
                         notes);
}

std::string ImportError(const std::string& bytes, const ImportOptions& options = {}) {
    try {
        Imported(bytes, options);
    } catch (const KitError& error) {
        return Describe(error);
    }
    return "no error";
}

TEST(BinFormTest, ExportsCharacterThenAttributeAndUndrawnCellsBlank) {
    // The attribute row is padded with '-' to 80 columns, so 78 cells are undrawn and must come
    // out as blanks in 0x07.
    const Picture picture = ResolvePicture(
        ParseArtSource(ArtText({"ab"}, {"ab" + std::string(78, '-')}, "a = 4 on 7\nb = 15 on 1\n"),
                       "t"),
        nullptr);
    const std::string bytes = BinBytes(picture);
    ASSERT_EQ(bytes.size(), 160u);
    // The literal is split because b is a hexadecimal digit and would otherwise be read as part of
    // the escape before it.
    EXPECT_EQ(bytes.substr(0, 6), std::string("a\x74"
                                              "b\x1F \x07"));
}

TEST(BinFormTest, ReadsRowsAndPassesOverSauce) {
    const std::string twoRows = Row('x', 0x1F) + Row('\0', 0x07);
    // The comment line, the record and what introduces them come to 198 bytes, more than a whole
    // row, so a reader that took them for cells would not find a depth of 2.
    for (const std::string& bytes : {twoRows, twoRows + BinSauce(80, 1)}) {
        const Picture picture = Imported(bytes);
        ASSERT_EQ(picture.depth, 2);
        EXPECT_EQ(picture.At(0, 0), (pc::TextCell{'x', 0x1F}));
        EXPECT_EQ(picture.At(1, 0), (pc::TextCell{' ', 0x07}));  // character 0 comes in blank
    }
}

TEST(BinFormTest, AWidthFromSauceOrTheAuthor) {
    // 160 cells a row: the screen takes the first 80. 40 a row: the rest of the row is not drawn.
    const std::string wide = Row('w', 0x1E, 80) + Row('x', 0x2E, 80) + Row('y', 0x3E, 160);
    for (const auto& [bytes, options] :
         {std::pair{wide + BinSauce(160), ImportOptions{}},
          std::pair{wide, ImportOptions{.width = 160, .rows = std::nullopt}}}) {
        const Picture picture = Imported(bytes, options);
        ASSERT_EQ(picture.depth, 2);
        EXPECT_EQ(picture.At(0, 79), (pc::TextCell{'w', 0x1E}));
        EXPECT_EQ(picture.At(1, 0), (pc::TextCell{'y', 0x3E}));
    }
    const Picture narrow =
        Imported(Row('n', 0x4F, 40) + Row('m', 0x4F, 40), {.width = 40, .rows = std::nullopt});
    ASSERT_EQ(narrow.depth, 2);
    EXPECT_EQ(narrow.At(1, 39), (pc::TextCell{'m', 0x4F}));
    // Columns past the file's width hold no cell at all, not a blank one.
    EXPECT_FALSE(narrow.At(1, 40));
    // One byte short of a row: 159 instead of 160.
    EXPECT_EQ(ImportError(Row('x', 0x1F).substr(1)),
              "x.bin: error: 159 bytes are no whole rows of 80 cells (160 bytes); --width gives "
              "another width");
}

TEST(BinFormTest, ATallerFileGivesAWindowOfRows) {
    std::string tall;
    // Neighbouring rows carry different characters, so a window that is off by one row is noticed.
    for (int row = 0; row < 120; ++row) tall += Row(static_cast<char>('!' + row % 90), 0x07);
    EXPECT_EQ(ImportError(tall),
              "x.bin: error: has 120 rows, more than the screen's 50: take 50 of them with "
              "--rows FIRST-LAST, such as --rows 1-50");
    // Ranges count from 1 and include both ends: 61 to 110 is 50 rows, and its first is row 60
    // counted from 0.
    const Picture window = Imported(tall, {.width = std::nullopt, .rows = RowRange{61, 110}});
    ASSERT_EQ(window.depth, 50);
    EXPECT_EQ(window.At(0, 0).value_or(pc::TextCell{}).character, '!' + 60 % 90);
    EXPECT_EQ(window.At(49, 0).value_or(pc::TextCell{}).character, '!' + 109 % 90);
    EXPECT_EQ(ImportError(tall, {.width = std::nullopt, .rows = RowRange{100, 121}}),
              "x.bin: error: has 120 rows; --rows 100-121 runs past them");
    // 1-51 is one row more than the screen has and 9-3 runs backwards, while 26-75 is exactly 50
    // rows.
    EXPECT_THROW(ParseRowRange("1-51"), UsageError);
    EXPECT_THROW(ParseRowRange("9-3"), UsageError);
    EXPECT_EQ(ParseRowRange("26-75").first, 26);
}

TEST(BinFormTest, EveryAttributeComesInAndGoesBackAsItWas) {
    // All 256 attributes, blink and bright background included, in four rows of 64.
    std::string bytes;
    for (int attribute = 0; attribute < 256; ++attribute) {
        bytes += {'#', static_cast<char>(attribute)};
        // 16 blanks fill each row of 64 up to the screen's 80 columns.
        if (attribute % 64 == 63)
            bytes += Row(' ', 0x07, 16);
    }
    ArtSource source = NewArtSource("All", "1", "");
    ImportCells(source, Imported(bytes), nullptr);
    // The filling blanks add no entry, as their 0x07 is already among the 256.
    EXPECT_EQ(source.legend.size(), 256u);
    const ArtSource readBack = ParseArtSource(FormatArtSource(source), "all.art");
    ASSERT_EQ(readBack, source);
    EXPECT_EQ(BinBytes(ResolvePicture(readBack, nullptr)), bytes);
}

TEST(BinFormTest, ImportKeepsUndrawnCellsAndMarksCellsEqualToTheOneUnderneath) {
    const std::string base =
        ArtText({"bbbb", ""}, {std::string(80, 'a'), std::string(80, 'a')}, "a = 7 on 1\n");
    const Picture under = ResolvePicture(ParseArtSource(base, "base"), nullptr);
    // The picture lies on screen row 2, so its cells are compared with the second row of the base,
    // blanks in 0x17, and not with the row of b's above it.
    ArtSource source = ParseArtSource(
        ArtText({""}, {std::string(79, '.') + "-"}, "", "row 2\nover base.art\n"), "pic");
    std::string row = Row(' ', 0x17);
    // Column n starts at byte 2n, so these are column 1 and, at byte 158, column 79.
    row[2] = 'Z', row[3] = 0x4E;
    row[158] = 'Q', row[159] = 0x4E;
    ImportCells(source, Imported(row), &under);

    EXPECT_EQ(source.At(0, 0).source, CellSource::Under);
    EXPECT_EQ(source.At(0, 1), (SourceCell{CellSource::Drawn, {'Z', 0x4E}}));
    // The source marks this cell '-', and it stays undrawn although the file has a Q there.
    EXPECT_EQ(source.At(0, 79).source, CellSource::Kept);
    // 0x17 gets no entry, since no drawn cell uses it any more.
    ASSERT_EQ(source.legend.size(), 1u);
    EXPECT_EQ(source.legend[0].attribute, 0x4E);
    // and the result is a source that reads back as it is
    EXPECT_EQ(ParseArtSource(FormatArtSource(source), "pic"), source);
}

TEST(BinFormTest, EverySourceComesBackThroughTheBinForm) {
    for (const auto& name : mkv::testing::ArtSources()) {
        SCOPED_TRACE(name);
        const auto path = mkv::testing::ArtDir() / name;
        const ArtSource original = LoadArtSource(path);
        // Starting from a copy keeps the header and the undrawn cells, which the .BIN form cannot
        // carry; ImportCells then sets the others anew.
        ArtSource imported = original;
        const Picture cells = Imported(BinBytes(LoadPicture(path)));
        if (original.over.empty()) {
            ImportCells(imported, cells, nullptr);
        } else {
            // Import turns a cell equal to the one underneath into '.', so the comparison below
            // holds only for sources that draw no such cell themselves.
            const Picture under = LoadPicture(path.parent_path() / original.over);
            ImportCells(imported, cells, &under);
        }
        EXPECT_EQ(imported, original);
    }
}

}  // namespace
}  // namespace mkv::kit
