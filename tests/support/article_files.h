#pragma once
// Article files for tests, packed as the kit packs them.

#include <span>
#include <string>
#include <string_view>

#include "kit/text/article_encoder.h"

namespace mkv::testing {

// The article file of a text: its bytes as a string, to write into a fixture directory.
inline std::string PackedArticle(std::string_view text) {
    const auto packed = kit::EncodeArticle(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    return {packed.begin(), packed.end()};
}

// "Line 1" to "Line count", CR LF after each: a text whose page shows where it stands.
inline std::string NumberedLines(int count) {
    std::string text;
    for (int line = 1; line <= count; ++line) text += "Line " + std::to_string(line) + "\r\n";
    return text;
}

}  // namespace mkv::testing
