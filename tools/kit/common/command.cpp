/*
 * Picks a command by its name, runs it on the remaining arguments and turns the outcome into an
 * exit status. RunKit answers requests for help and the version itself and passes the rest to
 * RunCommand, which wraps it in a CommandLine for the command's run function. Flag and Option
 * remove what they recognise from the shared argument list, so a command has to call them before
 * Operands, which refuses a leftover that looks like an option.
 */
#include "kit/common/command.h"

#include <cstdio>

#include "kit/common/diagnostic.h"
#include "kit/common/kit_error.h"

namespace mkv::kit {

namespace {

void Print(std::FILE* to, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), to);
}

std::string UsageLine(const KitCommand& command) {
    std::string line = "usage: murkvale-kit ";
    line.append(command.name).append(" ").append(command.usage).append("\n");
    return line;
}

// Every line of a block indented by two blanks.
std::string Indented(std::string_view block) {
    std::string text;
    while (!block.empty()) {
        const std::size_t end = block.find('\n');
        const std::string_view line = block.substr(0, end);
        // An empty line gets no indent, so the output has no trailing blanks.
        if (!line.empty())
            text.append("  ").append(line);
        text += '\n';
        // Without a final LF, end is npos and the rest is dropped whole; npos + 1 would wrap to 0
        // and the loop would never end.
        block.remove_prefix(end == std::string_view::npos ? block.size() : end + 1);
    }
    return text;
}

void PrintCommandHelp(const KitCommand& command) {
    std::string text = UsageLine(command);
    text.append("\n").append(command.summary).append("\n");
    if (!command.details.empty())
        text.append("\n").append(Indented(command.details));
    text.append("\nexample:\n").append(Indented(command.example));
    Print(stdout, text);
}

void PrintKitHelp(std::FILE* to, std::span<const KitCommand> commands) {
    std::string text = "usage: murkvale-kit COMMAND [ARGUMENTS]\n\ncommands:\n";
    for (const auto& command : commands) {
        text.append("  ").append(command.name).append(" ").append(command.usage);
        text.append("\n      ").append(command.summary).append("\n");
    }
    text += "  --version\n      print the kit's version\n";
    text += "\nmurkvale-kit COMMAND --help describes one command, with an example.\n";
    Print(to, text);
}

bool AsksForHelp(std::string_view argument) {
    return argument == "--help" || argument == "-h";
}

int RunCommand(const KitCommand& command, std::span<const std::string_view> arguments) {
    // Stands where a message has no file, as in "murkvale-kit crunch: error: ...".
    std::string fallback = "murkvale-kit ";
    fallback += command.name;
    try {
        CommandLine line(arguments);
        // The command's own status is passed on as it is; exceptions other than the two caught
        // below go through to the caller.
        return command.run(line);
    } catch (const UsageError& error) {
        PrintDiagnostic({{}, Severity::Error, error.what()}, fallback);
        Print(stderr, UsageLine(command));
        Print(stderr, "(" + fallback + " --help tells more)\n");
        return kExitUsage;
    } catch (const KitError& error) {
        PrintDiagnostic({error.Place(), Severity::Error, error.what()}, fallback);
        return kExitBadInput;
    }
}

}  // namespace

CommandLine::CommandLine(std::span<const std::string_view> arguments) {
    bool afterDashes = false;
    for (const std::string_view argument : arguments) {
        // Only the first "--" is dropped. A later one is an operand, so "-- a --" leaves "a" and
        // "--".
        if (!afterDashes && argument == "--") {
            afterDashes = true;
            continue;
        }
        arguments_.push_back({std::string(argument), afterDashes});
    }
}

bool CommandLine::Flag(std::string_view name) {
    // Every copy of the flag is removed, so one given twice counts once and leaves nothing for
    // Operands to refuse.
    const auto taken = std::erase_if(arguments_, [&](const Argument& argument) {
        return !argument.afterDashes && argument.text == name;
    });
    return taken > 0;
}

std::optional<std::string> CommandLine::Option(std::string_view name) {
    std::optional<std::string> value;
    // The equals sign is part of the prefix, so looking for "--out" does not match "--output=x".
    const std::string withEquals = std::string(name) + "=";
    for (auto at = arguments_.begin(); at != arguments_.end();) {
        if (!at->afterDashes && at->text.starts_with(withEquals)) {
            // A later occurrence overwrites an earlier one, so the last value wins. "--name="
            // gives an empty string, which differs from the nothing returned for an absent option.
            value = at->text.substr(withEquals.size());
            at = arguments_.erase(at);
        } else if (!at->afterDashes && at->text == name) {
            if (at + 1 == arguments_.end())
                throw UsageError(std::string(name) + " needs a value");
            // The next argument is taken whatever it looks like, even with a leading dash. It is
            // copied before the erase below removes both name and value.
            value = (at + 1)->text;
            at = arguments_.erase(at, at + 2);
        } else {
            ++at;
        }
    }
    return value;
}

std::vector<std::string> CommandLine::Operands(std::size_t least, std::size_t most) {
    std::vector<std::string> operands;
    for (const auto& argument : arguments_) {
        // The size test lets a lone "-" through as an operand.
        if (!argument.afterDashes && argument.text.size() > 1 && argument.text.front() == '-')
            throw UsageError("unknown option " + argument.text);
        operands.push_back(argument.text);
    }
    if (operands.size() < least)
        throw UsageError("too few arguments");
    if (operands.size() > most)
        throw UsageError("too many arguments");
    return operands;
}

int RunKit(std::span<const KitCommand> commands, std::span<const std::string_view> arguments,
           std::string_view version) {
    // Help nobody asked for goes to stderr with the usage status; help that was asked for goes to
    // stdout with success.
    if (arguments.empty()) {
        PrintKitHelp(stderr, commands);
        return kExitUsage;
    }
    const std::string_view name = arguments.front();
    if (AsksForHelp(name) || name == "help") {
        PrintKitHelp(stdout, commands);
        return kExitDone;
    }
    if (name == "--version") {
        Print(stdout, "murkvale-kit " + std::string(version) + "\n");
        return kExitDone;
    }
    const auto rest = arguments.subspan(1);
    for (const auto& command : commands) {
        if (command.name != name)
            continue;
        // Help is recognised only directly after the command's name; further on, "--help" reaches
        // the command like any other argument.
        if (!rest.empty() && AsksForHelp(rest.front())) {
            PrintCommandHelp(command);
            return kExitDone;
        }
        return RunCommand(command, rest);
    }
    PrintDiagnostic(
        {{},
         Severity::Error,
         "unknown command '" + std::string(name) + "' (murkvale-kit --help lists them)"},
        "murkvale-kit");
    return kExitUsage;
}

}  // namespace mkv::kit
