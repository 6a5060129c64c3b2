/*
 * Finds the directory that holds the browser runtime: the running kit's own directory gives the
 * candidate places, and the first complete one wins.
 */
#include "kit/web/runtime_files.h"

#include <algorithm>

namespace mkv::kit {

namespace fs = std::filesystem;

std::vector<fs::path> RuntimePlaces(const fs::path& kitDirectory) {
    // A kit in /opt/bin gives /opt/bin/web, then /opt/share/murkvale/web.
    return {kitDirectory / "web",
            (kitDirectory / ".." / "share" / "murkvale" / "web").lexically_normal()};
}

std::optional<fs::path> FindRuntime(const std::vector<fs::path>& places) {
    for (const fs::path& place : places) {
        const bool whole = std::ranges::all_of(kRuntimeFiles, [&](std::string_view file) {
            // With an error code, an unreadable place counts as incomplete instead of throwing.
            std::error_code error;
            return fs::is_regular_file(place / file, error);
        });
        if (whole)
            return place;
    }
    return std::nullopt;
}

fs::path KitDirectory() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::current_path(error) : self.parent_path();
}

}  // namespace mkv::kit
