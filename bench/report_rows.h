// What the whole-process benchmarks share: one tab-separated row per figure (what, the reader's
// figure, the anchor's, the goal, whether the goal holds) and the CPU a process has spent.

#pragma once

#include <sys/types.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace mkv::bench {

inline void Row(const std::string& what, const std::string& figure, const std::string& anchor,
                const std::string& goal, const char* met) {
    std::printf("%s\t%s\t%s\t%s\t%s\n", what.c_str(), figure.c_str(), anchor.c_str(), goal.c_str(),
                met);
    std::fflush(stdout);
}

inline std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

inline const char* Met(bool holds) {
    return holds ? "yes" : "no";
}

// All the process's threads together, in milliseconds.
inline double CpuMillis(pid_t pid) {
    clockid_t clock{};
    timespec time{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &time) != 0)
        return 0;
    return std::chrono::duration<double, std::milli>(std::chrono::seconds(time.tv_sec) +
                                                     std::chrono::nanoseconds(time.tv_nsec))
        .count();
}

}  // namespace mkv::bench
