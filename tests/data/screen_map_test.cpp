/*
 * Feeds map files built in memory to ReadScreenMap and looks up hot-spots with HotSpotAt. MapFile
 * and NumberedRows make the bytes and Read turns them into a ScreenMap, letting a Failure through
 * to the test. The look-up test fills its map by hand, so it does not depend on the file format.
 */
#include "data/screen_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/reader_file.h"

namespace mkv::data {
namespace {

using mkv::testing::ReaderFile;

// A map file of the given lines, each ending in CR LF.
std::string MapFile(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& line : lines) bytes += line + "\r\n";
    return bytes;
}

std::vector<std::string> NumberedRows(int count) {
    std::vector<std::string> lines;
    for (int row = 1; row <= count; ++row) lines.push_back("row" + std::to_string(row));
    return lines;
}

ScreenMap Read(const std::string& bytes) {
    ReaderFile file(bytes);
    ScreenMap map;
    ReadScreenMap(file.Reader(), map);
    return map;
}

TEST(ScreenMap, RowsAreTextItems) {
    auto lines = NumberedRows(kMapRows);
    const ScreenMap plain = Read(MapFile(lines));
    for (int row = 0; row < kMapRows; ++row) EXPECT_EQ(plain.rows[row], lines[row]);

    lines[0] = "  ABC";
    // The comma splits the third line into two rows, so each later line lands one row further
    // down: "row4" is at index 4, not 3.
    lines[2] = "AB,CD";
    const ScreenMap bent = Read(MapFile(lines) + "after");
    EXPECT_EQ(bent.rows[0], "ABC");
    EXPECT_EQ(bent.rows[2], "AB");
    EXPECT_EQ(bent.rows[3], "CD");
    EXPECT_EQ(bent.rows[4], "row4");
    EXPECT_EQ(bent.rows[49], "row49");  // the comma made a row; line 50 is never read
}

TEST(ScreenMap, FewerThanFiftyRowsFail) {
    try {
        Read(MapFile(NumberedRows(kMapRows - 1)));
        FAIL() << "read 49 rows as 50";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.Code(), FailureCode::InputPastEndOfFile);
    }
}

TEST(HotSpotAt, CodesAndLimits) {
    ScreenMap map;
    // Position p stands for screen column p + 1; 'A' is 1; byte 250 is no hot-spot.
    map.rows[9] = std::string(78, 'C') + "ZZ";
    map.rows[9][4] = static_cast<char>(250);
    map.rows[9][5] = '@';
    map.rows[10] = "AB";
    struct Case {
        int row;
        int column;
        HotSpot want;
    };
    // Row r and column c look at rows[r - 1][c - 1]. Column 5 meets byte 250 and column 6 the '@'
    // just below 'A'. Column 79 gives 0 although a 'Z' stands there, and row 11, column 3 lies
    // past the end of "AB".
    const Case cases[] = {
        {10, 1, 3}, {10, 78, 3}, {10, 0, 0}, {10, 79, 0}, {10, -1, 0}, {10, 5, 0}, {10, 6, 0},
        {11, 1, 1}, {11, 2, 2},  {11, 3, 0}, {12, 1, 0},  {0, 1, 0},   {51, 1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HotSpotAt(map, c.row, c.column), c.want)
            << "row " << c.row << " column " << c.column;
    }
}

}  // namespace
}  // namespace mkv::data
