// The kit's crunch alone, for the build. The pictures it makes are linked into the reader,
// which the whole kit takes in (for snap), so the build cannot wait for the whole kit to
// crunch them.

#include <array>
#include <string_view>
#include <vector>

#include "kit/art/art_commands.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const std::array commands = {mkv::kit::CrunchCommand()};
    return mkv::kit::RunKit(commands, arguments, MKV_VERSION);
}
