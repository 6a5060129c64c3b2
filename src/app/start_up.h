#pragma once

#include "app/program.h"

namespace mkv::app {

// From the mouse reset to the menu frame: the set-up screen, the loading with its status
// lines and the wait for a key.
void StartUp(Program& program);

// The catalogue, the screen map and the insults, each followed by its status lines.
void LoadMagazineData(Program& program);

}  // namespace mkv::app
