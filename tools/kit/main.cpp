// murkvale-kit: the authoring kit of the magazine.

#include <cstdio>
#include <span>
#include <string_view>
#include <vector>

#include "kit/commands.h"

namespace {

using mkv::kit::Commands;

void PrintHelp(std::FILE* to) {
    std::fprintf(to, "usage: murkvale-kit COMMAND [ARGUMENTS]\n\ncommands:\n");
    for (const auto& command : Commands()) {
        std::fprintf(to, "  %.*s %.*s\n      %.*s\n", static_cast<int>(command.name.size()),
                     command.name.data(), static_cast<int>(command.usage.size()),
                     command.usage.data(), static_cast<int>(command.summary.size()),
                     command.summary.data());
    }
    std::fprintf(to, "  --version\n      print the kit's version\n");
    std::fprintf(to, "\nmurkvale-kit COMMAND --help describes one command.\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    if (arguments.empty()) {
        PrintHelp(stderr);
        return mkv::kit::kExitUsage;
    }
    const std::string_view name = arguments.front();
    if (name == "--help" || name == "-h" || name == "help") {
        PrintHelp(stdout);
        return mkv::kit::kExitDone;
    }
    if (name == "--version") {
        std::printf("murkvale-kit %s\n", MKV_VERSION);
        return mkv::kit::kExitDone;
    }
    for (const auto& command : Commands()) {
        if (command.name != name)
            continue;
        const std::span<const std::string_view> rest(arguments.begin() + 1, arguments.end());
        if (!rest.empty() && (rest.front() == "--help" || rest.front() == "-h")) {
            std::printf("usage: murkvale-kit %.*s %.*s\n  %.*s\n",
                        static_cast<int>(command.name.size()), command.name.data(),
                        static_cast<int>(command.usage.size()), command.usage.data(),
                        static_cast<int>(command.summary.size()), command.summary.data());
            return mkv::kit::kExitDone;
        }
        return command.run(rest);
    }
    std::fprintf(stderr, "murkvale-kit: unknown command '%.*s' (murkvale-kit --help lists them)\n",
                 static_cast<int>(name.size()), name.data());
    return mkv::kit::kExitUsage;
}
