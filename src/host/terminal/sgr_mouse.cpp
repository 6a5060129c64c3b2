#include "host/terminal/sgr_mouse.h"

#include <array>

#include "pc/mouse_driver.h"

namespace mkv::host {

namespace {

constexpr int kMotionBit = 32;
constexpr int kWheelBit = 64;
constexpr int kExtraButtonsBit = 128;  // buttons 8-11: no PC mouse has them
constexpr int kNoButton = 3;
// Far past any screen, small enough that the driver units cannot overflow.
constexpr int kMaxCoordinate = 100000;

// A decimal field; none when it is empty or holds anything else.
std::optional<int> Field(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        if (value < kMaxCoordinate)
            value = value * 10 + (c - '0');
    }
    return value;
}

int DriverUnits(int cell) {
    return (cell - 1) * pc::kMouseUnitsPerCell + pc::kMouseUnitsPerCell / 2;
}

}  // namespace

std::optional<SgrMouseReport> ParseSgrMouse(std::string_view parameters, char final) {
    if (final != 'M' && final != 'm')
        return std::nullopt;
    std::array<int, 3> fields{};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto end = parameters.find(';');
        if ((end == std::string_view::npos) != (i == fields.size() - 1))
            return std::nullopt;
        const auto value = Field(parameters.substr(0, end));
        if (!value)
            return std::nullopt;
        fields[i] = *value;
        parameters.remove_prefix(end == std::string_view::npos ? parameters.size() : end + 1);
    }
    if (fields[1] < 1 || fields[2] < 1)
        return std::nullopt;
    return SgrMouseReport{fields[0], fields[1], fields[2], final == 'm'};
}

void DeliverMouseReport(const SgrMouseReport& report, pc::InputSink& input) {
    if (report.code & kExtraButtonsBit)
        return;
    const int button = report.code & 3;
    if (report.code & kWheelBit) {
        // Wheel notches come as presses only; left and right tilts have no key of their own.
        if (!report.release && button < 2) {
            input.KeyTyped(pc::ExtendedKey(button == 0 ? pc::scan::kUp : pc::scan::kDown));
        }
        return;
    }
    input.MouseMoved(DriverUnits(report.column), DriverUnits(report.row));
    if ((report.code & kMotionBit) || button == kNoButton)
        return;
    // The terminal counts left, middle, right; the PC driver left, right, middle.
    constexpr std::array<int, 3> kDriverButton = {0, 2, 1};
    input.MouseButton(kDriverButton[static_cast<std::size_t>(button)], !report.release);
}

}  // namespace mkv::host
