#pragma once
// The picture commands, one file each: crunch, art2bin and bin2art, map, show.

#include "kit/common/command.h"

namespace mkv::kit {

KitCommand CrunchCommand();
KitCommand ArtToBinCommand();
KitCommand BinToArtCommand();
KitCommand MapCommand();
KitCommand ShowCommand();

}  // namespace mkv::kit
