#pragma once
// What the picture commands share: the usage error and the way a KitError reaches the user.

#include <cstdio>
#include <string_view>

#include "kit/art/kit_error.h"
#include "kit/kit_command.h"

namespace mkv::kit {

inline int UsageError(std::string_view command, std::string_view problem) {
    std::fprintf(stderr, "murkvale-kit %.*s: %.*s (murkvale-kit %.*s --help)\n",
                 static_cast<int>(command.size()), command.data(), static_cast<int>(problem.size()),
                 problem.data(), static_cast<int>(command.size()), command.data());
    return kExitUsage;
}

// Runs a command's work; a KitError becomes its message on stderr and exit status 1.
template <typename Work>
int Guarded(std::string_view command, Work work) {
    try {
        work();
        return kExitDone;
    } catch (const KitError& error) {
        std::fprintf(stderr, "murkvale-kit %.*s: %s\n", static_cast<int>(command.size()),
                     command.data(), error.what());
        return kExitBadInput;
    }
}

}  // namespace mkv::kit
