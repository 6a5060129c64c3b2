#pragma once
// Every subcommand of the kit; each lives in a file of its own.

#include <vector>

#include "kit/kit_command.h"

namespace mkv::kit {

const std::vector<KitCommand>& Commands();

}  // namespace mkv::kit
