#pragma once
// check: an issue judged by the reader's own rules.

#include "kit/common/command.h"

namespace mkv::kit {

KitCommand CheckCommand();

}  // namespace mkv::kit
