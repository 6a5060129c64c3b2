#pragma once
// The ending signals (INT, TERM, HUP) while the reader runs in a window. They are blocked in
// every thread and read by a thread of their own from a signalfd, which records the signal
// and, while the window is up, wakes its event wait with an event. A handler could not wake
// that wait without a race: a signal that came just before the wait began would sleep until
// the next input.

#include <signal.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

namespace mkv::host {

class EndingSignals {
  public:
    EndingSignals();   // blocks the signals in this thread, and so in every later one
    ~EndingSignals();  // ends the thread and gives this thread its signals back
    EndingSignals(const EndingSignals&) = delete;
    EndingSignals& operator=(const EndingSignals&) = delete;

    // The signal that came, or 0.
    int Taken() const { return taken_.load(); }
    // From now on each signal also pushes an SDL event of this type, until StopWaking.
    void WakeWith(std::uint32_t eventType);
    void StopWaking();

  private:
    void Run();

    sigset_t signals_{};
    sigset_t previousMask_{};
    int signalFd_ = -1;
    int stopPipe_[2] = {-1, -1};
    std::atomic<int> taken_{0};
    std::mutex waking_;
    std::uint32_t wakeEventType_ = 0;  // 0: not waking
    std::thread thread_;
};

}  // namespace mkv::host
