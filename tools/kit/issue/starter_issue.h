#pragma once
// The small issue init writes to start from: two sections, two articles, and the map's source,
// the reader's own menu frame with its hot-spot grid.

#include <string_view>
#include <vector>

namespace mkv::kit {

struct StarterFile {
    std::string_view path;  // relative to the issue's source directory
    std::string_view text;
};

const std::vector<StarterFile>& StarterIssue();

}  // namespace mkv::kit
