#pragma once
// A small issue for tests: a catalogue built from sections of entries, and a screen map laid
// out as the reader's pictures are (the four buttons on rows 46-48, the scroll column's arrows
// and track in column 75).

#include <array>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace mkv::testing {

struct FixtureEntry {
    std::string title{};
    std::string target = "--";
    std::string summary{};
    std::string detail1{};
    std::string detail2{};
    std::string detail3{};
};

using FixtureSections = std::array<std::vector<FixtureEntry>, 4>;

inline void WriteCatalogue(const TempDir& dir, const FixtureSections& sections,
                           const std::string& banner = "Test issue") {
    std::string text = "MURKVALE test catalogue\r\n" + banner + "\r\n";
    for (const auto& section : sections) {
        text += std::to_string(section.size()) + "\r\n";
        for (const auto& e : section) {
            for (const std::string* field :
                 {&e.title, &e.target, &e.summary, &e.detail1, &e.detail2, &e.detail3}) {
                text += *field + "\r\n";
            }
        }
    }
    dir.Write("MURKVALE.STR", text);
}

// The map byte for a screen cell (row, column from 1), or 250.
inline char StandardMapCode(int row, int column) {
    if (row >= 46 && row <= 48 && column >= 7 && column <= 74) {
        return static_cast<char>('A' + (column - 7) / 17);
    }
    if (column == 75) {
        if (row == 17 || row == 19 || row == 20)
            return 'E';
        if (row == 38 || row == 39 || row == 41)
            return 'H';
        if (row >= 22 && row <= 29)
            return 'F';
        if (row >= 30 && row <= 36)
            return 'G';
    }
    return static_cast<char>(250);
}

inline void WriteStandardMap(const TempDir& dir) {
    std::string text;
    for (int row = 1; row <= 50; ++row) {
        for (int position = 1; position <= 79; ++position) {
            text += StandardMapCode(row, position + 1);
        }
        text += "\r\n";
    }
    dir.Write("MURKVALE.MAP", text);
}

}  // namespace mkv::testing
