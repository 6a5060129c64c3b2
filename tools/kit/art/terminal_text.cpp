/*
 * Builds one string of escape codes and UTF-8 glyphs, going through the cells in row order. The
 * width must be above 0, as the cell index is divided by it to find the row ends.
 */
#include "kit/art/terminal_text.h"

#include <array>

#include "pc/cp437.h"

namespace mkv::kit {

namespace {

// The PC's colour order (blue first) against the terminal's (red first).
constexpr std::array<int, 8> kAnsiColour = {0, 4, 2, 6, 1, 5, 3, 7};

// Attribute 0x1E: foreground 14 gives 90 + 3 = 93, background 1 gives 40 + 4 = 44, so the code
// reads 25;93;44. Blink off is spelled out because no reset comes between two drawn cells.
std::string Sgr(std::uint8_t attribute) {
    const int foreground = attribute & 0x0F;
    const int background = (attribute >> 4) & 0x07;
    const int foregroundCode = (foreground < 8 ? 30 : 90) + kAnsiColour[foreground & 0x07];
    std::string sgr = "\x1b[";
    sgr += (attribute & 0x80) != 0 ? "5;" : "25;";
    sgr += std::to_string(foregroundCode) + ";" + std::to_string(40 + kAnsiColour[background]);
    return sgr + "m";
}

}  // namespace

std::string TerminalText(const std::vector<std::optional<pc::TextCell>>& cells, int width) {
    std::string text;
    // Colours are set where they change; every row ends in the terminal's own.
    std::optional<std::optional<std::uint8_t>> colours;
    for (std::size_t at = 0; at < cells.size(); ++at) {
        const auto& cell = cells[at];
        const std::optional<std::uint8_t> wanted =
            cell ? std::optional<std::uint8_t>(cell->attribute) : std::nullopt;
        if (colours != wanted)
            text += wanted ? Sgr(*wanted) : "\x1b[0m";
        colours = wanted;
        pc::AppendUtf8(text, pc::Cp437ToUnicode(cell ? cell->character : ' '));
        if ((at + 1) % static_cast<std::size_t>(width) == 0) {
            text += "\x1b[0m\n";
            // The reset wiped the colours, so the next row's first drawn cell has to set its own
            // again, even if they are the same.
            colours.reset();
        }
    }
    return text;
}

}  // namespace mkv::kit
