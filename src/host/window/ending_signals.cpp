/*
 * Turns the blocked signals into a number that Taken reads, on a thread that polls a signalfd and
 * a stop pipe. The constructor blocks them before the thread starts, so the thread inherits the
 * mask. The destructor writes a byte to the pipe to end the thread, and restores the old mask
 * last.
 */
#include "host/window/ending_signals.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <array>

namespace mkv::host {

EndingSignals::EndingSignals() {
    sigemptyset(&signals_);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&signals_, signal);
    pthread_sigmask(SIG_BLOCK, &signals_, &previousMask_);
    signalFd_ = signalfd(-1, &signals_, SFD_CLOEXEC);
    // Without both descriptors no thread starts, and the destructor finds nothing to join.
    if (signalFd_ >= 0 && pipe2(stopPipe_, O_CLOEXEC) == 0)
        thread_ = std::thread([this] { Run(); });
}

EndingSignals::~EndingSignals() {
    if (thread_.joinable()) {
        const char stop = 0;
        if (write(stopPipe_[1], &stop, 1) == 1)
            thread_.join();
        else
            thread_.detach();
    }
    for (const int fd : {signalFd_, stopPipe_[0], stopPipe_[1]}) {
        if (fd >= 0)
            close(fd);
    }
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
        std::array<pollfd, 2> fds = {{{signalFd_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}}};
        if (poll(fds.data(), fds.size(), -1) < 0)
            continue;  // interrupted
        // Looked at first, so a stop wins over a signal that is ready too.
        if (fds[1].revents != 0)
            return;
        signalfd_siginfo info{};
        if (read(signalFd_, &info, sizeof info) != static_cast<ssize_t>(sizeof info))
            continue;
        int none = 0;
        // Only the first signal is kept: TERM after INT leaves INT.
        taken_.compare_exchange_strong(none, static_cast<int>(info.ssi_signo));
        // Held through the push, so once StopWaking returns no further event is pushed.
        const std::lock_guard lock(waking_);
        if (wakeEventType_ != 0) {
            SDL_Event event{};
            event.type = wakeEventType_;
            SDL_PushEvent(&event);
        }
    }
}

}  // namespace mkv::host
