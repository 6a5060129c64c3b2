// murkvale-kit map: the reader's screen map from the hot-spot grid of a picture source.

#include <string>

#include "kit/art/command_support.h"
#include "kit/art/picture.h"
#include "kit/art/screen_map.h"
#include "kit/art_commands.h"

namespace mkv::kit {

namespace {

constexpr std::string_view kName = "map";

int Run(std::span<const std::string_view> arguments) {
    if (arguments.size() != 2 || arguments[0].starts_with("-")) {
        return UsageError(kName, "expected SOURCE.art OUTPUT.MAP");
    }
    return Guarded(kName, [&] {
        WriteWholeFile(std::string(arguments[1]),
                       ScreenMapBytes(LoadArtSource(std::string(arguments[0]))));
    });
}

}  // namespace

KitCommand MapCommand() {
    return {kName, "SOURCE.art OUTPUT.MAP",
            "write MURKVALE.MAP from a picture source's hot-spot grid", Run};
}

}  // namespace mkv::kit
