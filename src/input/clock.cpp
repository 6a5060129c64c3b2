/*
 * Rereads the machine's clock until it has gained more than 0.01 or fallen below the starting
 * value, so a clock that goes back also ends the wait.
 */
#include "input/clock.h"

namespace mkv::input {

void WaitForNextTick(pc::Machine& machine) {
    const double start = machine.ReadClock();
    for (;;) {
        const double now = machine.ReadClock();
        if (now > start + 0.01 || now < start)
            return;
    }
}

}  // namespace mkv::input
