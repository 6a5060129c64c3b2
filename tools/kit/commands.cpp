/*
 * Joins the commands of the separate groups into one table.
 */
#include "kit/commands.h"

#include <vector>

#include "kit/art/art_commands.h"
#include "kit/check/check_command.h"
#include "kit/hotspots/hotspots_command.h"
#include "kit/issue/issue_commands.h"
#include "kit/snap/snap_commands.h"
#include "kit/text/text_commands.h"
#include "kit/web/web_commands.h"

namespace mkv::kit {

std::span<const KitCommand> Commands() {
    // Built on the first call and kept until the program ends, because the returned span only
    // points into it and owns nothing.
    static const std::vector<KitCommand> commands = {
        InitCommand(), BuildCommand(),  CheckCommand(),  HotSpotsCommand(), TextCommand(),
        PackCommand(), UnpackCommand(), CrunchCommand(), ArtToBinCommand(), BinToArtCommand(),
        MapCommand(),  ShowCommand(),   SnapCommand(),   WebCommand(),
    };
    return commands;
}

}  // namespace mkv::kit
