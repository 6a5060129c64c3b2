#pragma once
// What a person does with the reader in its terminal, one key or click at a time, each once
// the screen has answered the one before: the reader throws away keys typed ahead of a pass,
// as it was made to.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "e2e/pty_terminal.h"

namespace mkv::testing {

// The smallest issue the reader starts on and waits in, for tests that need a running reader
// rather than any particular content: one section of one entry, ENTRY.ART (which need not
// exist until it is opened), and a screen map with no hot-spot.
void WriteMinimalIssue(const std::filesystem::path& directory);

// Types the bytes once, then waits until the screen answers them.
bool Type(PtyTerminal& reader, std::string_view bytes, const std::function<bool()>& answered);

// Past the set-up wait: once the mouse line stands, a key, and the first menu stands.
bool PastSetUp(PtyTerminal& reader);

// A person's moment between one input and the next: a key typed while the button of a click
// that acts at once is still on its way up is typed ahead of the next pass. The screen goes on
// being read meanwhile.
void Pause(PtyTerminal& reader, std::chrono::milliseconds duration);

// Esc, once the screen has answered the one before, until the reader has ended: from the
// reader, a section or the menu with none, the normal end.
bool EscUntilEnded(PtyTerminal& reader);

// From the set-up screen to the normal end: past the set-up wait, then Esc until it ends.
bool EndNormally(PtyTerminal& reader);

}  // namespace mkv::testing
