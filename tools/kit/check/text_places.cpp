/*
 * Turns byte offsets into lines and columns by bisecting a sorted table of line starts built once.
 */
#include "kit/check/text_places.h"

#include <algorithm>

namespace mkv::kit {

TextPlaces::TextPlaces(std::string file, std::string_view bytes) : file_(std::move(file)) {
    lineStarts_.push_back(0);
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        // In a CR LF pair only the LF records a start: "a\r\nb" gives 0 and 3.
        const bool crAlone = bytes[at] == '\r' && (at + 1 == bytes.size() || bytes[at + 1] != '\n');
        if (bytes[at] == '\n' || crAlone)
            lineStarts_.push_back(static_cast<std::int64_t>(at) + 1);
    }
}

std::int64_t TextPlaces::LineStart(std::int64_t offset) const {
    const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
    return *(after - 1);
}

SourcePlace TextPlaces::At(std::int64_t offset) const {
    const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
    const auto line = static_cast<int>(after - lineStarts_.begin());
    return {file_, line, static_cast<int>(offset - *(after - 1)) + 1};
}

}  // namespace mkv::kit
