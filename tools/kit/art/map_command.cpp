// murkvale-kit map: the reader's screen map from the hot-spot grid of a picture source.

#include "kit/art/art_commands.h"
#include "kit/art/picture.h"
#include "kit/art/screen_map.h"
#include "kit/common/files.h"

namespace mkv::kit {

namespace {

int Run(CommandLine& line) {
    const auto operands = line.Operands(2, 2);
    // Refused before anything is loaded, so the map cannot overwrite the source it is made from.
    RefuseSameFile(operands[0], operands[1]);
    std::vector<Diagnostic> warnings;
    // Takes the parsed source, not the resolved cells LoadPicture would return, and so loads no
    // 'over' layers.
    const std::string map = ScreenMapBytes(LoadArtSource(operands[0]), warnings);
    // Warnings do not stop the command: the map is still written and the exit status is kExitDone.
    for (const auto& warning : warnings) PrintDiagnostic(warning, "murkvale-kit map");
    WriteOutput(operands[1], map);
    return kExitDone;
}

}  // namespace

KitCommand MapCommand() {
    return {"map",
            "SOURCE.art OUTPUT.MAP",
            "write MURKVALE.MAP from a picture source's hot-spot grid",
            "SOURCE.art   a whole-screen picture source with a 'hotspots' grid: '.' for none,\n"
            "             A-D the section buttons, E and H the arrows, F and G the track\n"
            "OUTPUT.MAP   the screen map; - writes standard output\n"
            "\n"
            "A letter in screen column 1 or 80 gets a warning: no click reaches either.",
            "murkvale-kit map art/menu_frame.art MURKVALE.MAP",
            Run};
}

}  // namespace mkv::kit
