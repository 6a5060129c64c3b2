#pragma once
// Imported cells put into a picture source.

#include "kit/art/art_source.h"
#include "kit/art/picture.h"

namespace mkv::kit {

// `source` brings the header and legend (a fresh one or an existing file's, whose depth the
// picture must match); its '-' cells stay undrawn and so do the picture's own undrawn cells,
// a cell equal to the one underneath becomes '.', every other cell is drawn, and a colour
// without a symbol gets one: the legend has a symbol for each of the 256 attributes.
void ImportCells(ArtSource& source, const Picture& imported, const Picture* under);

}  // namespace mkv::kit
