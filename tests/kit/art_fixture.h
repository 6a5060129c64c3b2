#pragma once
// Small picture sources written out in full, and the paths of the committed ones.

#include <filesystem>
#include <string>
#include <vector>

namespace mkv::testing {

// A source of rows of glyphs and symbols; `header` goes after the picture line.
inline std::string ArtText(const std::vector<std::string>& glyphs,
                           const std::vector<std::string>& symbols, const std::string& legend,
                           const std::string& header = "") {
    const std::size_t width = symbols.empty() ? 1 : symbols.front().size();
    std::string text = "picture Test\nsize " + std::to_string(width) + " " +
                       std::to_string(symbols.size()) + "\n" + header + "legend\n" + legend +
                       "glyphs\n";
    for (const auto& row : glyphs) text += row + "\n";
    text += "attributes\n";
    for (const auto& row : symbols) text += row + "\n";
    return text;
}

inline std::filesystem::path ArtDir() {
    return MKV_ART_DIR;
}

inline const std::vector<std::string>& ArtSources() {
    static const std::vector<std::string> names = {"menu_frame.art",      "list_panel.art",
                                                   "bottom_frame.art",    "button_bar.art",
                                                   "decoding_screen.art", "setup_screen.art"};
    return names;
}

}  // namespace mkv::testing
