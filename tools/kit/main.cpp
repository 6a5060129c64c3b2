// murkvale-kit: the authoring kit of the magazine.

#include <string_view>
#include <vector>

#include "kit/commands.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    return mkv::kit::RunKit(mkv::kit::Commands(), arguments, MKV_VERSION);
}
