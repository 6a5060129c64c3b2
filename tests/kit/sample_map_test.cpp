// The sample issue's MURKVALE.MAP as the build writes it from the menu frame's source.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art_fixture.h"
#include "kit/common/files.h"

namespace mkv::kit {
namespace {

// The cast gives the constant the same char value as a byte 250 read from the file, so the two
// compare equal even where char is signed.
constexpr char kNone = static_cast<char>(250);

// What a reader clicking screen cell (row, column) expects, columns and rows from 1.
char Expected(int row, int column) {
    if (row >= 46 && row <= 48 && column >= 7 && column <= 74) {
        // Columns 7 to 74 are 68 cells, cut into four spots of 17: column 23 gives 16 / 17 = 0, so
        // 'A', column 24 gives 'B', and column 74 gives 67 / 17 = 3, so 'D'.
        return static_cast<char>('A' + (column - 7) / 17);
    }
    if (column != 75 || row < 16 || row > 42)
        return kNone;
    if (row == 17 || row == 19 || row == 20)
        return 'E';
    if (row == 38 || row == 39 || row == 41)
        return 'H';
    return row <= 29 ? 'F' : 'G';
}

// Splits at CR LF. A last CR LF adds no empty line after it, while text that ends without one is
// kept as the last line.
std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < bytes.size();) {
        const auto end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(start));
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

TEST(SampleMapTest, RowsAreWhatTheReaderCanRead) {
    const std::string bytes = ReadInput(std::string(MKV_ISSUE_DIR) + "/MURKVALE.MAP");
    ASSERT_TRUE(bytes.ends_with("\r\n"));
    const auto lines = Lines(bytes);
    ASSERT_EQ(lines.size(), 50u);
    for (const auto& line : lines) {
        EXPECT_GE(line.size(), 78u);
        EXPECT_EQ(line.find_first_of(",\"\t\r\n "), std::string::npos) << line;
    }
}

TEST(SampleMapTest, HotSpotsLieOneColumnToTheLeftOfTheirCells) {
    const auto lines = Lines(ReadInput(std::string(MKV_ISSUE_DIR) + "/MURKVALE.MAP"));
    ASSERT_EQ(lines.size(), 50u);
    for (int row = 1; row <= 50; ++row) {
        for (int column = 2; column <= 79; ++column) {
            EXPECT_EQ(
                lines[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 2)],
                Expected(row, column))
                << "row " << row << " column " << column;
        }
    }
}

}  // namespace
}  // namespace mkv::kit
