/*
 * Turns the time since opening into a phase number, even for visible and odd for hidden, and finds
 * when the next phase starts.
 */
#include "raster/blink.h"

namespace mkv::raster {

namespace {

constexpr long long kNanosPerSecond = 1'000'000'000;

long long PhaseAt(std::chrono::nanoseconds sinceOpen) {
    // Multiplied before dividing, as a frame is not a whole number of nanoseconds.
    return sinceOpen.count() * kFramesPerSecond / (kFramesPerBlinkPhase * kNanosPerSecond);
}

}  // namespace

bool BlinkVisibleAt(std::chrono::nanoseconds sinceOpen) {
    return PhaseAt(sinceOpen) % 2 == 0;
}

std::chrono::nanoseconds NextBlinkEdge(std::chrono::nanoseconds sinceOpen) {
    const long long next = PhaseAt(sinceOpen) + 1;
    // Rounded up, so that the phase at the edge is the next one.
    const long long perPhase = kFramesPerBlinkPhase * kNanosPerSecond;
    // The first edge is 266,666,667 ns; one nanosecond less would still be phase 0.
    return std::chrono::nanoseconds((next * perPhase + kFramesPerSecond - 1) / kFramesPerSecond);
}

bool AnyCellBlinks(const pc::VideoBytes& cells) {
    // Attributes are the odd bytes.
    for (std::size_t at = 1; at < cells.size(); at += 2) {
        if (cells[at] & 0x80)
            return true;
    }
    return false;
}

}  // namespace mkv::raster
