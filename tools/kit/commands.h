#pragma once
// Every command of the kit, in the order --help lists them; each group brings its own.

#include <span>

#include "kit/common/command.h"

namespace mkv::kit {

std::span<const KitCommand> Commands();

}  // namespace mkv::kit
