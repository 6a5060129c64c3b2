#pragma once
// The steps of a snapshot, as --steps gives them: words apart by blanks, each a key
// ("key:Down", "key:Enter", "key:q"), a click on a cell ("click:40,5", counted from 1) or time
// on the PC's clock ("wait:2", "wait:0.5", in seconds).

#include <chrono>
#include <string_view>
#include <variant>
#include <vector>

#include "pc/keyboard_buffer.h"
#include "pc/text_cell.h"

namespace mkv::host {
class ScriptedHost;
}

namespace mkv::kit {

struct WaitStep {
    std::chrono::milliseconds time{0};
    bool operator==(const WaitStep&) const = default;
};

using SnapStep = std::variant<pc::KeyWord, pc::CellPosition, WaitStep>;

// Throws UsageError naming the step it cannot take.
std::vector<SnapStep> ParseSteps(std::string_view text);
// Queues the steps on the host's script: a click presses at one wait and releases at the next.
void QueueSteps(const std::vector<SnapStep>& steps, host::ScriptedHost& host);

}  // namespace mkv::kit
