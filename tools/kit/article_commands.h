#pragma once
// The article commands: pack and unpack.

#include "kit/kit_command.h"

namespace mkv::kit {

KitCommand PackCommand();
KitCommand UnpackCommand();

}  // namespace mkv::kit
