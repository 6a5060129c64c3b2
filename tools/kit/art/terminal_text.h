#pragma once
// Cells as a terminal shows them: each in its colours by SGR codes, the glyphs in their
// Unicode forms, blink as blink; a cell not drawn in the terminal's own colours.

#include <optional>
#include <string>
#include <vector>

#include "pc/text_cell.h"

namespace mkv::kit {

// Rows of `width` cells, each row ending in a line feed.
std::string TerminalText(const std::vector<std::optional<pc::TextCell>>& cells, int width);

}  // namespace mkv::kit
