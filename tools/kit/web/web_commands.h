#pragma once
// The web site of an issue: the command `web`.

#include "kit/common/command.h"

namespace mkv::kit {

KitCommand WebCommand();

}  // namespace mkv::kit
