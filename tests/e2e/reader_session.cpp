/*
 * Builds the small issue the tests read and moves the reader from screen to screen, sending a key
 * only after the last one has shown its effect.
 */
#include "e2e/reader_session.h"

#include <fstream>

namespace mkv::testing {

void WriteMinimalIssue(const std::filesystem::path& directory) {
    std::ofstream(directory / "MURKVALE.STR", std::ios::binary)
        << "MURKVALE catalogue\r\nTest issue\r\n1\r\nEntry\r\nENTRY.ART\r\nsummary\r\n"
           "detail 1\r\ndetail 2\r\ndetail 3\r\n0\r\n0\r\n0\r\n";
    std::ofstream map(directory / "MURKVALE.MAP", std::ios::binary);
    for (int row = 0; row < 50; ++row) map << std::string(79, '\xFA') << "\r\n";
}

// The condition must be false before the call: one that already holds ends the wait at once,
// before any answer is read.
bool Type(PtyTerminal& reader, std::string_view bytes, const std::function<bool()>& answered) {
    reader.Send(bytes);
    return reader.WaitUntil(answered);
}

bool PastSetUp(PtyTerminal& reader) {
    // Cut short so that it matches both "Mouse Driver found" and "No Mouse Drive".
    if (!reader.WaitForText("Mouse Drive"))
        return false;
    reader.Send("x");
    // Section 1's label, marked white on red, is the last thing the first menu draws.
    constexpr int kAnsiRed = 1;
    return reader.WaitUntil([&] {
        return !reader.ScreenContains("MURKVALE Setup") &&
               reader.ColoursAt(8, 47).background == kAnsiRed;
    });
}

void Pause(PtyTerminal& reader, std::chrono::milliseconds duration) {
    // A condition that never holds makes WaitUntil read for the whole duration, or until the
    // reader has ended.
    reader.WaitUntil([] { return false; }, duration);
}

bool EscUntilEnded(PtyTerminal& reader) {
    // Reader, section, menu without one, end: never more than three.
    for (int esc = 0; esc < 3; ++esc) {
        const auto before = reader.Rows();
        reader.Send("\x1b");
        // Rows are compared as text, so a change of colour alone is no answer.
        if (!reader.WaitUntil([&] { return reader.Exited() || reader.Rows() != before; }))
            return false;
        if (reader.Exited())
            break;
    }
    return reader.WaitForExit();
}

bool EndNormally(PtyTerminal& reader) {
    return PastSetUp(reader) && EscUntilEnded(reader);
}

}  // namespace mkv::testing
