#pragma once
// What the program wrote on its screen while the display stood (the failure report), for the
// shell the reader was started from once the display is gone.

#include <string>
#include <string_view>

namespace mkv::host {

// The transcript's glyphs in UTF-8; its line breaks stay line breaks.
std::string TranscriptText(std::string_view transcript);

}  // namespace mkv::host
