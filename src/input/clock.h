#pragma once
// The PC's time-of-day clock as the program waits on it.

#include "pc/machine.h"

namespace mkv::input {

// Until the clock moves on: one tick, about 55 ms, whatever the machine's speed. A reading
// below the start is the clock passing midnight, which ends the wait as well.
void WaitForNextTick(pc::Machine& machine);

}  // namespace mkv::input
