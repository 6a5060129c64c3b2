/*
 * Turns signals that can arrive at any moment into flags plus a byte in a non-blocking pipe, so
 * that a poll on the read end wakes and the flags are taken outside the handler. Install has to
 * run first, because it makes the pipe that WakeFd gives out. Crash signals take another path:
 * their handler writes what SetCrashRestore stored earlier, then raises the signal again under its
 * default action.
 */
#include "host/terminal/signals.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>
#include <cstring>

namespace mkv::host::signals {

namespace {

constexpr std::array kEndingSignals = {SIGINT, SIGTERM, SIGHUP};
constexpr std::array kCrashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};

std::atomic<int> ending{0};
std::atomic<bool> resized{false};
std::atomic<bool> suspended{false};
int wakePipe[2] = {-1, -1};

// Read by the crash handler; written only while no crash handler can run on this data
// (SetCrashRestore blocks the crash signals).
struct CrashRestore {
    int fd = -1;
    std::array<char, 256> bytes{};
    std::size_t length = 0;
    termios modes{};
    bool haveModes = false;
} crashRestore;

void Wake() {
    const char byte = 0;
    // When the pipe is full the byte is dropped, which loses nothing: a full pipe is already
    // readable, and the flag was set before.
    [[maybe_unused]] const auto ignored = write(wakePipe[1], &byte, 1);
}

void OnEnding(int signal) {
    int expected = 0;
    // Keeps the first ending signal: SIGINT followed by SIGTERM still reads as SIGINT.
    ending.compare_exchange_strong(expected, signal);
    Wake();
}

void OnResize(int) {
    resized = true;
    Wake();
}

void OnSuspend(int) {
    suspended = true;
    Wake();
}

void OnCrash(int signal) {
    const CrashRestore& restore = crashRestore;
    if (restore.fd >= 0) {
        [[maybe_unused]] const auto ignored =
            write(restore.fd, restore.bytes.data(), restore.length);
        if (restore.haveModes)
            tcsetattr(restore.fd, TCSANOW, &restore.modes);
    }
    // The signal is blocked while its own handler runs, so the raise stays pending and the default
    // action takes effect as the handler returns.
    std::signal(signal, SIG_DFL);
    raise(signal);
}

void Handle(int signal, void (*handler)(int), bool unlessIgnored) {
    if (unlessIgnored) {
        struct sigaction old {};
        sigaction(signal, nullptr, &old);
        if (old.sa_handler == SIG_IGN)
            return;
    }
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Restarts interrupted reads and writes. A poll is not restarted by this flag and still ends
    // with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

void MakePipe() {
    [[maybe_unused]] const int ignored = pipe2(wakePipe, O_NONBLOCK | O_CLOEXEC);
}

}  // namespace

void Install() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    MakePipe();
    for (const int signal : kEndingSignals) Handle(signal, OnEnding, true);
    Handle(SIGWINCH, OnResize, false);
    Handle(SIGTSTP, OnSuspend, true);
    for (const int signal : kCrashSignals) Handle(signal, OnCrash, false);
    // A closed pipe on standard output makes that write fail, not the process end with the
    // terminal still in the reader's modes.
    std::signal(SIGPIPE, SIG_IGN);
}

int WakeFd() {
    return wakePipe[0];
}

void Drain() {
    std::array<char, 64> buffer;
    // Ends when the empty pipe makes read fail; a blocking pipe would hang here instead.
    while (read(wakePipe[0], buffer.data(), buffer.size()) > 0) {
    }
}

int EndingSignal() {
    return ending;
}
bool TakeResize() {
    // Reading and clearing in one step keeps a signal that lands in between from being lost.
    return resized.exchange(false);
}
bool TakeSuspend() {
    return suspended.exchange(false);
}

void StopProcess() {
    std::signal(SIGTSTP, SIG_DFL);
    // The process stops inside this call. The next line runs after it is continued and puts the
    // handler back, so a second Ctrl-Z is noted like the first.
    raise(SIGTSTP);
    Handle(SIGTSTP, OnSuspend, false);
}

void SetCrashRestore(int fd, std::string_view bytes, const termios* modes) {
    sigset_t crash, old;
    sigemptyset(&crash);
    for (const int signal : kCrashSignals) sigaddset(&crash, signal);
    sigprocmask(SIG_BLOCK, &crash, &old);
    crashRestore.fd = fd;
    crashRestore.length = std::min(bytes.size(), crashRestore.bytes.size());
    // An empty view may have a null data pointer, which memcpy must not be given.
    if (crashRestore.length > 0) {
        std::memcpy(crashRestore.bytes.data(), bytes.data(), crashRestore.length);
    }
    crashRestore.haveModes = modes != nullptr;
    if (modes)
        crashRestore.modes = *modes;
    // Puts back the caller's mask instead of unblocking, so a signal blocked before the call stays
    // blocked.
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

}  // namespace mkv::host::signals
