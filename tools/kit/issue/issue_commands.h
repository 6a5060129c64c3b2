#pragma once
// The commands of a whole issue, one file each: init and build.

#include "kit/common/command.h"

namespace mkv::kit {

KitCommand InitCommand();
KitCommand BuildCommand();

}  // namespace mkv::kit
