#pragma once
// The screen pictures of the reader: snap.

#include "kit/common/command.h"

namespace mkv::kit {

KitCommand SnapCommand();

}  // namespace mkv::kit
