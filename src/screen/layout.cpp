/*
 * Turns lengths and line numbers into screen columns and rows, with RoundHalfEven settling both
 * results.
 */
#include "screen/layout.h"

#include <algorithm>
#include <cmath>

namespace mkv::screen {

int RoundHalfEven(double value) {
    const double floor = std::floor(value);
    const double fraction = value - floor;
    double rounded = floor;
    // 2.5 stays at 2, 3.5 goes to 4.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0))
        rounded += 1.0;
    return static_cast<int>(rounded);
}

int CentreColumn(std::size_t length) {
    return std::max(1, RoundHalfEven((80.0 - static_cast<double>(length)) / 2.0));
}

int MarkerRow(std::int32_t topLine, std::int32_t lineCount) {
    // The early return also keeps the divisor below at 5 or more.
    if (lineCount < 20)
        return 23;
    return RoundHalfEven(22.0 + static_cast<double>(topLine) / (lineCount - 15) * 15.0);
}

}  // namespace mkv::screen
