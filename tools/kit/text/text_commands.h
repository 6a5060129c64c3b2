#pragma once
// The commands of texts and articles: text, pack and unpack, one file each.

#include "kit/common/command.h"

namespace mkv::kit {

KitCommand TextCommand();
KitCommand PackCommand();
KitCommand UnpackCommand();

}  // namespace mkv::kit
