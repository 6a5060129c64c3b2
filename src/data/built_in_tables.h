#pragma once
// The tables filled from the built-in data: the button labels and the insults.

#include <array>
#include <string>

#include "data/built_in_data.h"

namespace mkv::data {

inline constexpr int kLabelRows = 2;
inline constexpr int kLabelColumns = 4;
inline constexpr int kInsults = 16;
inline constexpr int kInsultLines = 3;

struct LabelTable {
    // Rows and columns from 1. Row 1 names the sections; row 2 is kept but never drawn.
    const std::string& Label(int row, int column) const {
        return labels.at(row - 1).at(column - 1);
    }

    std::array<std::array<std::string, kLabelColumns>, kLabelRows> labels;
};

struct InsultTable {
    // Insults and lines from 1. A line without text holds a single space.
    const std::string& Line(int insult, int line) const {
        return lines.at(insult - 1).at(line - 1);
    }

    std::array<std::array<std::string, kInsultLines>, kInsults> lines;
};

// Row by row, column by column: the block's first eight items.
void ReadLabels(BuiltInData& data, LabelTable& labels);
// Insult by insult, line by line: the 48 items after the labels.
void ReadInsults(BuiltInData& data, InsultTable& insults);

}  // namespace mkv::data
