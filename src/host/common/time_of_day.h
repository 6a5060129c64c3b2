#pragma once
// The local time of day, as the PC's clock counts it.

#include <chrono>

namespace mkv::host {

// Milliseconds since local midnight.
std::chrono::milliseconds LocalTimeOfDay();

}  // namespace mkv::host
