#pragma once
// One subcommand of murkvale-kit: its name, a line of help, and what it does with the
// arguments after its name. Exit codes: 0 done, 1 the input could not be used, 2 bad usage.

#include <span>
#include <string_view>

namespace mkv::kit {

inline constexpr int kExitDone = 0;
inline constexpr int kExitBadInput = 1;
inline constexpr int kExitUsage = 2;

struct KitCommand {
    std::string_view name;
    std::string_view usage;    // the arguments, as --help shows them
    std::string_view summary;  // one line
    int (*run)(std::span<const std::string_view> arguments);
};

}  // namespace mkv::kit
