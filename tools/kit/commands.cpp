#include "kit/commands.h"

#include "kit/art_commands.h"
#include "kit/article_commands.h"
#include "kit/text_command.h"

namespace mkv::kit {

const std::vector<KitCommand>& Commands() {
    static const std::vector<KitCommand> commands = {
        TextCommand(), CrunchCommand(), ArtToBinCommand(), BinToArtCommand(),
        MapCommand(),  ShowCommand(),   PackCommand(),     UnpackCommand(),
    };
    return commands;
}

}  // namespace mkv::kit
