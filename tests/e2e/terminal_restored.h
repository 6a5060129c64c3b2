#pragma once
// What every way out of the reader must leave behind: the terminal as it was found.

#include <gtest/gtest.h>

#include "e2e/pty_terminal.h"

namespace mkv::testing {

inline void ExpectTerminalRestored(const PtyTerminal& reader) {
    EXPECT_FALSE(reader.AltScreen());
    EXPECT_FALSE(reader.MouseReporting());
    EXPECT_TRUE(reader.CursorVisible());
    EXPECT_TRUE(reader.CookedMode());
    // The SGR form is switched off after it was last switched on.
    EXPECT_GT(reader.Received().rfind("\x1b[?1006l"), reader.Received().rfind("\x1b[?1006h"));
}

}  // namespace mkv::testing
