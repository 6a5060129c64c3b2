#pragma once
// The signals the terminal host answers. The handlers only note the signal and write a byte to
// a pipe that the input wait watches; the host acts on them in its own time. Crash signals
// (and Ctrl-\ for a core) are the exception: the process is lost, so their handler puts the
// terminal back itself, with writes prepared beforehand, and lets the signal take its course.

#include <string_view>

struct termios;

namespace mkv::host::signals {

// Installs the handlers, once. A signal that was ignored when the program started stays
// ignored (nohup, a job started in the background).
void Install();
// The pipe's read end, readable after any signal; Drain empties it.
int WakeFd();
void Drain();

// INT, TERM or HUP, once one has come (0 before); it stays set.
int EndingSignal();
// A change of window size, or a request to stop (Ctrl-Z), since the last call.
bool TakeResize();
bool TakeSuspend();
// Stops the process as Ctrl-Z asks and returns once it is continued.
void StopProcess();

// What a crash must undo on the terminal at fd: the bytes that put it back and the modes it
// had (both copied). Cleared with fd -1.
void SetCrashRestore(int fd, std::string_view bytes, const termios* modes);

}  // namespace mkv::host::signals
