#pragma once
// ANSI art (.ANS): code page 437 text with the terminal's escape codes, played through a
// well-kept terminal emulator (libvterm) fed the text as Unicode, into a screen as wide as the
// art: cursor moves, saving and restoring the cursor, wrapping at the last column, colours
// and blink. A SAUCE record gives the width and the height; its iCE flag says that blink
// means a bright background, which is the same attribute bit.

#include <optional>
#include <string>
#include <vector>

#include "kit/art/editor_art.h"
#include "kit/art/sauce.h"
#include "kit/common/diagnostic.h"

namespace mkv::kit {

EditorArt ReadAnsi(const SauceSplit& file, std::optional<int> width, const std::string& fileName,
                   std::vector<Diagnostic>& notes);

}  // namespace mkv::kit
