#pragma once
// The browser runtime the build makes (the reader as murkvale.js and murkvale.wasm, and the
// page around it), as the kit finds it: beside the kit in the build tree, or where an install
// put it.

#include <array>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace mkv::kit {

inline constexpr std::array<std::string_view, 4> kRuntimeFiles = {"index.html", "murkvale-page.js",
                                                                  "murkvale.js", "murkvale.wasm"};

// Where to look, first to last, for a kit in `kitDirectory`: web/ beside it (the build tree)
// and share/murkvale/web/ beside its bin/ (an install).
std::vector<std::filesystem::path> RuntimePlaces(const std::filesystem::path& kitDirectory);
// The first of the places that holds every runtime file.
std::optional<std::filesystem::path> FindRuntime(const std::vector<std::filesystem::path>& places);
// The directory of the running kit.
std::filesystem::path KitDirectory();

}  // namespace mkv::kit
