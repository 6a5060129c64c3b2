#pragma once
// A command of murkvale-kit, its command line, and the one way every command is run: its
// --help, its usage errors (exit status 2), its KitErrors (exit status 1), both on stderr in
// the kit's one message format.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mkv::kit {

inline constexpr int kExitDone = 0;
inline constexpr int kExitBadInput = 1;
inline constexpr int kExitUsage = 2;

// What a command was given after its name. Options are taken off first; the operands are
// what is left. "-" is an operand (standard input or output); "--" ends the options.
class CommandLine {
  public:
    explicit CommandLine(std::span<const std::string_view> arguments);

    bool Flag(std::string_view name);
    // The value of "--name VALUE" or "--name=VALUE".
    std::optional<std::string> Option(std::string_view name);
    // Between `least` and `most` operands; a UsageError for a count outside that or for an
    // option no command asked for.
    std::vector<std::string> Operands(std::size_t least, std::size_t most);

  private:
    struct Argument {
        std::string text;
        bool afterDashes = false;  // after "--": an operand whatever it looks like
    };
    std::vector<Argument> arguments_;  // in the order given, so a value follows its option
};

struct KitCommand {
    std::string_view name;
    std::string_view usage;    // the arguments: "SOURCE.txt OUTPUT"
    std::string_view summary;  // one line for the list of commands
    std::string_view details;  // the arguments and options explained, for COMMAND --help
    std::string_view example;  // command lines an author would type
    // Throws KitError or UsageError; gives the exit status otherwise.
    int (*run)(CommandLine& line);
};

// The kit's entry: "--help", "--version", "COMMAND --help", and COMMAND's run.
int RunKit(std::span<const KitCommand> commands, std::span<const std::string_view> arguments,
           std::string_view version);

}  // namespace mkv::kit
