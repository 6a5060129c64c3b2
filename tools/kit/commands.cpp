#include "kit/commands.h"

namespace mkv::kit {

const std::vector<KitCommand>& Commands() {
    static const std::vector<KitCommand> commands = {};
    return commands;
}

}  // namespace mkv::kit
