#pragma once
// UTF-8 text as the DOS files hold it: code page 437 bytes, CR LF line ends.

#include <string>
#include <string_view>

namespace mkv::kit {

// Tabs pass through; LF and CR LF become CR LF. Refused with a KitError at the character's
// line and column in `fileName`: bytes that are no UTF-8, characters that code page 437
// lacks, other control characters, and the glyphs of bytes 10, 13 and 26, which a reader of
// the file would take for line ends and the end of the data.
std::string Utf8ToDosText(std::string_view utf8, const std::string& fileName);

}  // namespace mkv::kit
