#include "host/window/ending_signals.h"

#include <SDL.h>
#include <pthread.h>

namespace mkv::host {

EndingSignals::EndingSignals() {
    sigemptyset(&signals_);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&signals_, signal);
    pthread_sigmask(SIG_BLOCK, &signals_, &previousMask_);
    thread_ = std::thread([this] { Run(); });
}

EndingSignals::~EndingSignals() {
    stopping_ = true;
    pthread_kill(thread_.native_handle(), SIGTERM);
    thread_.join();
    pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}

void EndingSignals::WakeWith(std::uint32_t eventType) {
    const std::lock_guard lock(waking_);
    wakeEventType_ = eventType;
}

void EndingSignals::StopWaking() {
    const std::lock_guard lock(waking_);
    wakeEventType_ = 0;
}

void EndingSignals::Run() {
    for (;;) {
        int signal = 0;
        if (sigwait(&signals_, &signal) != 0 || stopping_)
            return;
        int expected = 0;
        taken_.compare_exchange_strong(expected, signal);
        const std::lock_guard lock(waking_);
        if (wakeEventType_ != 0) {
            SDL_Event event{};
            event.type = wakeEventType_;
            SDL_PushEvent(&event);
        }
    }
}

}  // namespace mkv::host
