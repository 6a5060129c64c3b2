#pragma once
// The XBin form (.XB): an 11-byte header with the width and height, an optional palette and
// font, then the cells, raw or run-length compressed. The palette and the font are reported
// and left out: the reader shows the VGA's own colours and font.

#include <string>
#include <string_view>
#include <vector>

#include "kit/art/editor_art.h"
#include "kit/common/diagnostic.h"

namespace mkv::kit {

bool IsXBin(std::string_view bytes);

// Throws KitError naming `fileName` for a header or cells cut short.
EditorArt ReadXBin(std::string_view bytes, const std::string& fileName,
                   std::vector<Diagnostic>& notes);

}  // namespace mkv::kit
