/*
 * Answers the program's polls and console output from the devices, and passes the screen to the
 * host. ReadKey, ReadClock and the mouse position call hand their answer to Polled, which looks
 * for changes on screen, decides whether the program is only waiting, and then presents or blocks
 * in the host. progress_ ties this together: a poll counts as repeated only while no new answer,
 * drawn change or host input has raised it. LookAtScreen compares with the copy Remember keeps, so
 * Remember must follow a look that found a change.
 */
#include "pc/machine.h"

#include <cmath>
#include <utility>

#include "pc/failure.h"

namespace mkv::pc {

namespace {

// The PC's timer runs at 1193182 Hz divided by 65536: a tick of about 54.9 ms, 18.2 a second.
constexpr double kTicksPerMs = 1193182.0 / 65536.0 / 1000.0;
constexpr auto kFrame = std::chrono::milliseconds(16);
constexpr FarPointer kMouseDriverEntry{0xC800, 0x0010};

// Whole ticks since midnight: 1000 ms is 18.2 ticks and gives 18.
long long TickOf(std::chrono::milliseconds timeOfDay) {
    return static_cast<long long>(std::floor(static_cast<double>(timeOfDay.count()) * kTicksPerMs));
}

}  // namespace

// startMode_ and startRows_ read video_, which is declared before them and so is already built.
Machine::Machine(Host& host)
    : host_(host),
      mouse_(host.HasMouse()),
      files_(this),
      startMode_(video_.Mode()),
      startRows_(video_.TextRows()) {
    if (host.HasMouse())
        vectors_[0x33] = kMouseDriverEntry;
    mouse_.SetTextRows(startRows_);
}

void Machine::SetTextMode80x50() {
    if (!displayOpen_) {
        if (!host_.OpenDisplay())
            Fail(FailureCode::IllegalFunctionCall);
        displayOpen_ = true;
    }
    video_.SetMode(kModeColour80, kScreenRows);
    mouse_.SetTextRows(kScreenRows);
    unpresented_ = true;
}

void Machine::RestoreStartMode() {
    video_.SetMode(startMode_, startRows_);
    mouse_.SetTextRows(startRows_);
    if (displayOpen_) {
        displayOpen_ = false;
        host_.CloseDisplay(transcript_);
    }
}

std::string Machine::ReadKey() {
    const auto key = keyboard_.Pop();
    // The key is taken before Polled may block, so one that arrives during the wait stays buffered
    // for the next read. Counts start at 1, which leaves 0 to mean no key.
    Polled(kKeyPoll, key ? ++keysRead_ : 0);
    return key ? KeyText(*key) : std::string();
}

double Machine::ReadClock() {
    const long long tick = TickOf(host_.TimeOfDay());
    // Tick 18 began at 988.66 ms, which gives 0.99 s.
    const double seconds = std::round(static_cast<double>(tick) / kTicksPerMs / 10.0) / 100.0;
    Polled(kClockPoll, static_cast<std::uint64_t>(tick));
    return seconds;
}

void Machine::Interrupt(std::uint8_t number, Registers& registers) {
    if (number != 0x33 || (vectors_[number].segment == 0 && vectors_[number].offset == 0))
        return;
    // Saved first because the handler may overwrite ax, as a reset does.
    const std::uint16_t function = registers.ax;
    mouse_.Interrupt(registers);
    if (function == 3) {
        // Buttons, x and y each get their own 16 bits, so a change in one of them makes a
        // different answer.
        Polled(kMousePoll, std::uint64_t{registers.bx} << 32 | std::uint64_t{registers.cx} << 16 |
                               registers.dx);
    }
}

void Machine::Pause(std::chrono::milliseconds duration) {
    Present();
    // The loop waits again when the host returns early, so input does not shorten the pause.
    const SteadyTime deadline = host_.SteadyNow() + duration;
    while (host_.SteadyNow() < deadline) host_.WaitForEvent(deadline, *this);
}

void Machine::WriteConsole(std::string_view bytes) {
    if (!displayOpen_ || host_.StdoutRedirected()) {
        host_.WriteStdout(bytes);
        return;
    }
    transcript_.append(bytes);
    for (const char byte : bytes) {
        switch (byte) {
            case '\r':
                video_.Print().column = 1;
                break;
            // A line feed only moves down: from column 5, NewLine goes to column 1 and the saved 5
            // is put back. Returning to the left edge takes a carriage return.
            case '\n': {
                const int column = video_.Print().column;
                video_.NewLine();
                video_.Print().column = column;
                break;
            }
            default:
                video_.PutCharacter(static_cast<std::uint8_t>(byte));
                break;
        }
    }
}

void Machine::Present() {
    Show();
    Remember();
}

void Machine::Show() {
    if (!displayOpen_)
        return;
    host_.Present(std::as_const(video_).Shown(), mouse_.TextCursorCell());
    lastPresent_ = host_.SteadyNow();
    unpresented_ = false;
}

void Machine::Remember() {
    // as_const picks the Shown that leaves the write count alone. The other one would make looking
    // at the screen count as writing to it.
    lastSeen_ = std::as_const(video_).Shown();
    lastCursor_ = mouse_.TextCursorCell();
    lastSeenWrites_ = video_.Writes();
}

bool Machine::LookAtScreen() {
    // The mouse cursor is part of the picture: a move to another cell or a show or hide is a
    // change on screen like a cell's.
    // Without a write since, the buffer is as remembered: no need to compare it.
    const bool written = video_.Writes() != lastSeenWrites_;
    const bool drawn = (written && std::as_const(video_).Shown() != lastSeen_) ||
                       mouse_.TextCursorCell() != lastCursor_;
    if (drawn) {
        unpresented_ = true;
        ++progress_;
    } else {
        // Something was written but the cells came out the same, so the count catches up and the
        // next look can skip the comparison. After a real change the caller does this through
        // Remember.
        lastSeenWrites_ = video_.Writes();
    }
    return drawn;
}

void Machine::LookAndPresent(bool now) {
    const bool drawn = LookAtScreen();
    PresentIfDue(now);
    if (drawn)
        Remember();
}

void Machine::PresentIfDue(bool now) {
    if (unpresented_ && (now || host_.SteadyNow() - lastPresent_ >= kFrame))
        Show();
}

// With nothing else going on, the first empty key read is news, the second is repeated, and the
// third finds last.repeated set and waits. A change on screen or input in between raises progress_
// and starts the count again.
void Machine::Polled(PollKind kind, std::uint64_t answer) {
    const bool drawn = LookAtScreen();
    LastPoll& last = polls_[kind];
    const bool news = !last.seen || last.answer != answer;
    const bool repeated = !news && last.progress == progress_;
    const bool waiting = repeated && last.repeated;
    if (news)
        ++progress_;
    last = {true, answer, progress_, repeated};
    // While the program keeps drawing, the screen follows at the display's frame rate; once it
    // waits for the user, the screen must be current at once.
    PresentIfDue(waiting);
    if (drawn)
        Remember();
    if (!waiting)
        return;
    // A clock poll made since the last progress means the loop depends on the time, so the wait
    // must end at the next tick. Otherwise only the host's events end it.
    const bool watchingClock = polls_[kClockPoll].seen && polls_[kClockPoll].progress == progress_;
    host_.WaitForEvent(watchingClock ? std::optional(NextClockTick()) : std::nullopt, *this);
}

SteadyTime Machine::NextClockTick() {
    const auto timeOfDay = host_.TimeOfDay();
    // Rounded up so that the wait does not end before the tick: at 1000 ms the next tick, 19,
    // begins at 1043.6 ms, so the wait is 44 ms. The minimum of 1 ms keeps the deadline ahead of
    // now.
    const auto nextTickMs =
        static_cast<long long>(std::ceil(static_cast<double>(TickOf(timeOfDay) + 1) / kTicksPerMs));
    const auto wait = std::chrono::milliseconds(std::max(1LL, nextTickMs - timeOfDay.count()));
    return host_.SteadyNow() + wait;
}

}  // namespace mkv::pc
