#include "kit/art/bin_form.h"

#include <gtest/gtest.h>

#include "art_fixture.h"
#include "kit/common/kit_error.h"

namespace mkv::kit {
namespace {

using mkv::testing::ArtText;

std::string Row(char character, char attribute) {
    std::string row;
    for (int column = 0; column < 80; ++column) row += {character, attribute};
    return row;
}

std::string ReadError(const std::string& bytes) {
    try {
        ReadBinCells(bytes, "x.bin");
    } catch (const KitError& error) {
        return Describe(error);
    }
    return "no error";
}

TEST(BinFormTest, ExportsCharacterThenAttributeAndUndrawnCellsBlank) {
    const Picture picture = ResolvePicture(
        ParseArtSource(ArtText({"ab"}, {"ab" + std::string(78, '-')}, "a = 4 on 7\nb = 15 on 1\n"),
                       "t"),
        nullptr);
    const std::string bytes = BinBytes(picture);
    ASSERT_EQ(bytes.size(), 160u);
    EXPECT_EQ(bytes.substr(0, 6), std::string("a\x74"
                                              "b\x1F \x07"));
}

TEST(BinFormTest, ReadsRowsAndPassesOverSauce) {
    const std::string twoRows = Row('x', 0x1F) + Row('\0', 0x07);
    std::string sauce = "SAUCE00" + std::string(121, '\0');
    sauce[104] = 1;  // one comment line before the record
    const std::string withSauce = twoRows + "\x1A" + "COMNT" + std::string(64, 'c') + sauce;
    for (const std::string& bytes : {twoRows, withSauce}) {
        const auto cells = ReadBinCells(bytes, "x.bin");
        ASSERT_EQ(cells.size(), 160u);
        EXPECT_EQ(cells[0], (pc::TextCell{'x', 0x1F}));
        EXPECT_EQ(cells[80], (pc::TextCell{' ', 0x07}));  // character 0 comes in blank
    }
}

TEST(BinFormTest, RefusesWhatThePicturesCannotHold) {
    EXPECT_NE(ReadError("").find("whole rows of 160 bytes"), std::string::npos);
    EXPECT_NE(ReadError(Row('x', 0x1F).substr(1)).find("whole rows"), std::string::npos);
    EXPECT_NE(ReadError(Row('x', 0x1F) + Row('x', '\x9F')).find("row 2 column 1 blinks"),
              std::string::npos);
    std::string tooMany;
    for (int row = 0; row < 51; ++row) tooMany += Row('x', 0x1F);
    EXPECT_NE(ReadError(tooMany).find("more than 50 rows"), std::string::npos);
}

TEST(BinFormTest, ImportKeepsUndrawnCellsAndMarksCellsEqualToTheOneUnderneath) {
    const std::string base =
        ArtText({"bbbb", ""}, {std::string(80, 'a'), std::string(80, 'a')}, "a = 7 on 1\n");
    const Picture under = ResolvePicture(ParseArtSource(base, "base"), nullptr);
    ArtSource source = ParseArtSource(
        ArtText({""}, {std::string(79, '.') + "-"}, "", "row 2\nover base.art\n"), "pic");
    std::vector<pc::TextCell> cells(80, pc::TextCell{' ', 0x17});
    cells[1] = {'Z', 0x4E};
    cells[79] = {'Q', 0x4E};
    ImportCells(source, cells, &under);

    EXPECT_EQ(source.At(0, 0).source, CellSource::Under);
    EXPECT_EQ(source.At(0, 1), (SourceCell{CellSource::Drawn, {'Z', 0x4E}}));
    EXPECT_EQ(source.At(0, 79).source, CellSource::Kept);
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
        ArtSource imported = original;
        const auto cells = ReadBinCells(BinBytes(LoadPicture(path)), name);
        if (original.over.empty()) {
            ImportCells(imported, cells, nullptr);
        } else {
            const Picture under = LoadPicture(path.parent_path() / original.over);
            ImportCells(imported, cells, &under);
        }
        EXPECT_EQ(imported, original);
    }
}

}  // namespace
}  // namespace mkv::kit
