#pragma once
// The ending signals (INT, TERM, HUP) while the reader runs in a window. They are blocked in
// every thread and taken by a thread of their own, which records the signal and, while the
// window is up, wakes its event wait with an event. A handler could not wake that wait without
// a race: a signal that came just before the wait began would sleep until the next input.

#include <atomic>
#include <csignal>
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
    std::atomic<int> taken_{0};
    std::atomic<bool> stopping_{false};
    std::mutex waking_;
    std::uint32_t wakeEventType_ = 0;  // 0: not waking
    std::thread thread_;
};

}  // namespace mkv::host
