/*
 * Splits the system clock's time into whole seconds, broken down as local time, and the
 * milliseconds left over.
 */
#include "host/common/time_of_day.h"

#include <ctime>

namespace mkv::host {

std::chrono::milliseconds LocalTimeOfDay() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(
                            now - std::chrono::system_clock::from_time_t(seconds))
                            .count();
    // 13:05:09.250 gives ((13 * 60 + 5) * 60 + 9) * 1000 + 250 = 47109250.
    return std::chrono::milliseconds(
        ((local.tm_hour * 60LL + local.tm_min) * 60 + local.tm_sec) * 1000 + millis);
}

}  // namespace mkv::host
