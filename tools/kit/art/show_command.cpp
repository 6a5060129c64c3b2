// murkvale-kit show: a picture in the terminal, to look at it without the reader.

#include <array>
#include <cstdio>
#include <string>

#include "kit/art/art_commands.h"
#include "kit/art/picture.h"
#include "pc/cp437.h"

namespace mkv::kit {

namespace {

// The PC's colour order (blue first) against the terminal's (red first).
constexpr std::array<int, 8> kAnsiColour = {0, 4, 2, 6, 1, 5, 3, 7};

std::string Sgr(std::uint8_t attribute) {
    const int foreground = attribute & 0x0F;
    const int background = (attribute >> 4) & 0x07;
    const int foregroundCode = (foreground < 8 ? 30 : 90) + kAnsiColour[foreground & 0x07];
    return "\x1b[" + std::string((attribute & 0x80) != 0 ? "5;" : "25;") +
           std::to_string(foregroundCode) + ";" + std::to_string(40 + kAnsiColour[background]) +
           "m";
}

// Rows as drawn; a cell the picture does not draw shows in the terminal's own colours.
std::string AnsiText(const Picture& picture) {
    std::string text;
    for (int row = 0; row < picture.depth; ++row) {
        for (int column = 0; column < picture.width; ++column) {
            const auto& cell = picture.At(row, column);
            text += cell ? Sgr(cell->attribute) : "\x1b[0m";
            pc::AppendUtf8(text, pc::Cp437ToUnicode(cell ? cell->character : ' '));
        }
        text += "\x1b[0m\n";
    }
    return text;
}

int Run(CommandLine& line) {
    const auto operands = line.Operands(1, 1);
    const std::string text = AnsiText(LoadPicture(operands[0]));
    std::fwrite(text.data(), 1, text.size(), stdout);
    return kExitDone;
}

}  // namespace

KitCommand ShowCommand() {
    return {"show",
            "SOURCE.art",
            "print a picture in the terminal's colours",
            "SOURCE.art   a picture source, with the pictures it is drawn over",
            "murkvale-kit show art/setup_screen.art",
            Run};
}

}  // namespace mkv::kit
