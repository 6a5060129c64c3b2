#pragma once
// Mouse reports in the SGR form (CSI < button ; column ; row M, or m for a release), which has
// no limit on the coordinates. Pure: the terminal host feeds it the parameter text.

#include <optional>
#include <string_view>

#include "pc/host.h"

namespace mkv::host {

struct SgrMouseReport {
    int code = 0;    // the terminal's button code: low bits the button, 32 motion, 64 wheel
    int column = 1;  // counted from 1
    int row = 1;
    bool release = false;
};

// The parameters between "CSI <" and the final byte, and that final byte ('M' or 'm').
std::optional<SgrMouseReport> ParseSgrMouse(std::string_view parameters, char final);

// What the report means to the PC: the pointer's cell as driver units (the middle of the
// cell), buttons 0 left, 1 right, 2 middle, and the wheel as the Up and Down keys.
void DeliverMouseReport(const SgrMouseReport& report, pc::InputSink& input);

}  // namespace mkv::host
