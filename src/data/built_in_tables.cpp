/*
 * Fills the label and insult tables through one shared cursor, so ReadLabels must run before
 * ReadInsults to keep items aligned.
 */
#include "data/built_in_tables.h"

namespace mkv::data {

void ReadLabels(BuiltInData& data, LabelTable& labels) {
    for (auto& row : labels.labels) {
        for (auto& label : row) label = data.ReadBuiltInItem();
    }
}

void ReadInsults(BuiltInData& data, InsultTable& insults) {
    for (auto& insult : insults.lines) {
        for (auto& line : insult) line = data.ReadBuiltInItem();
    }
}

}  // namespace mkv::data
