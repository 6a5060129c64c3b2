#pragma once
// The picture commands: crunch, art2bin, bin2art, map and show.

#include "kit/kit_command.h"

namespace mkv::kit {

KitCommand CrunchCommand();
KitCommand ArtToBinCommand();
KitCommand BinToArtCommand();
KitCommand MapCommand();
KitCommand ShowCommand();

}  // namespace mkv::kit
