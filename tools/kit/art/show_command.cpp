// murkvale-kit show: a picture in the terminal, to look at it without the reader.

#include <cstdio>
#include <string>

#include "kit/art/art_commands.h"
#include "kit/art/picture.h"
#include "kit/art/terminal_text.h"

namespace mkv::kit {

namespace {

int Run(CommandLine& line) {
    const auto operands = line.Operands(1, 1);
    const Picture picture = LoadPicture(operands[0]);
    const std::string text = TerminalText(picture.cells, picture.width);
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
