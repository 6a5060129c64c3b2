/*
 * Turns the text of --steps into typed steps and puts them on a scripted host. ParseSteps cuts the
 * text into words and Step splits each at its first colon, leaving the value to Key, ParseCell or
 * Wait. These answer with nothing for a value they cannot take, and ParseSteps alone turns that
 * into a UsageError quoting the whole word. QueueSteps runs on the finished list, so one bad word
 * keeps the entire script off the host.
 */
#include "kit/snap/snap_steps.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "host/common/key_words.h"
#include "host/scripted/scripted_host.h"
#include "kit/common/kit_error.h"
#include "kit/png/screen_picture.h"

namespace mkv::kit {

namespace {

// A day of the PC's clock is more than any snapshot waits.
constexpr double kMaxWaitSeconds = 86400;

struct KeyName {
    std::string_view name;
    host::NamedKey key;
};
constexpr std::array<KeyName, 12> kKeyNames = {{
    {"Up", host::NamedKey::kUp},
    {"Down", host::NamedKey::kDown},
    {"Left", host::NamedKey::kLeft},
    {"Right", host::NamedKey::kRight},
    {"PgUp", host::NamedKey::kPageUp},
    {"PgDn", host::NamedKey::kPageDown},
    {"Home", host::NamedKey::kHome},
    {"End", host::NamedKey::kEnd},
    {"Enter", host::NamedKey::kEnter},
    {"Esc", host::NamedKey::kEscape},
    {"Backspace", host::NamedKey::kBackspace},
    {"Tab", host::NamedKey::kTab},
}};

// Names match exactly, case included: "down" gives nothing, while "q" falls through to the
// single-character rule. A blank needs the name Space because ParseSteps splits words at blanks.
std::optional<pc::KeyWord> Key(std::string_view name) {
    if (name == "Space")
        return host::KeyForCharacter(' ');
    for (const KeyName& known : kKeyNames) {
        if (known.name == name)
            return host::KeyWordFor(known.key);
    }
    // One printable character stands for itself.
    if (name.size() == 1 && name[0] > ' ' && name[0] < 0x7F)
        return host::KeyForCharacter(static_cast<std::uint8_t>(name[0]));
    return std::nullopt;
}

std::optional<WaitStep> Wait(std::string_view text) {
    double seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The whole value must be a number, so "2s" is refused for its leftover "s". The negated
    // comparison also refuses NaN, which from_chars can read and which would pass a plain `seconds
    // < 0` test.
    if (error != std::errc() || end != text.data() + text.size() || !(seconds >= 0) ||
        seconds > kMaxWaitSeconds)
        return std::nullopt;
    return WaitStep{std::chrono::milliseconds(std::llround(seconds * 1000))};
}

std::optional<SnapStep> Step(std::string_view word) {
    // Only the first colon separates, so "key::" is the key for a colon.
    const auto colon = word.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    const std::string_view kind = word.substr(0, colon);
    const std::string_view value = word.substr(colon + 1);
    if (kind == "key") {
        if (const auto key = Key(value))
            return *key;
    } else if (kind == "click") {
        if (const auto cell = ParseCell(value))
            return *cell;
    } else if (kind == "wait") {
        if (const auto wait = Wait(value))
            return *wait;
    }
    return std::nullopt;
}

}  // namespace

std::vector<SnapStep> ParseSteps(std::string_view text) {
    std::vector<SnapStep> steps;
    while (!text.empty()) {
        const auto start = text.find_first_not_of(" \t\n");
        if (start == std::string_view::npos)
            break;
        text.remove_prefix(start);
        // For the last word find_first_of gives npos, and substr then takes all that is left.
        const std::string_view word = text.substr(0, text.find_first_of(" \t\n"));
        text.remove_prefix(word.size());
        const auto step = Step(word);
        if (!step) {
            throw UsageError(
                "a step is key:NAME (Up, Down, Left, Right, PgUp, PgDn, Home, End, "
                "Enter, Esc, Space, Tab, Backspace or one character), "
                "click:COLUMN,ROW or wait:SECONDS, not '" +
                std::string(word) + "'");
        }
        steps.push_back(*step);
    }
    return steps;
}

void QueueSteps(const std::vector<SnapStep>& steps, host::ScriptedHost& host) {
    for (const SnapStep& step : steps) {
        if (const auto* key = std::get_if<pc::KeyWord>(&step)) {
            host.Key(*key);
        } else if (const auto* cell = std::get_if<pc::CellPosition>(&step)) {
            host.Click(cell->column, cell->row);
        } else {
            // What is neither key nor click must be a wait; std::get would throw if SnapStep
            // gained a fourth alternative.
            host.Wait(std::get<WaitStep>(step).time);
        }
    }
}

}  // namespace mkv::kit
