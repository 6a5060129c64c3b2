#pragma once

#include "kit/kit_command.h"

namespace mkv::kit {

// text: a UTF-8 source to a DOS text file, such as the catalogue MURKVALE.STR.
KitCommand TextCommand();

}  // namespace mkv::kit
