// The key mode that reads keys without the display: set on a terminal, undone by Close as
// the session's other modes are, and never stacked twice.

#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include "host/terminal/tty_session.h"

namespace mkv::host {
namespace {

struct Pty {
    Pty() { EXPECT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0); }
    ~Pty() {
        close(slave);
        close(master);
    }
    termios Modes() const {
        termios modes{};
        tcgetattr(slave, &modes);
        return modes;
    }
    int master = -1;
    int slave = -1;
};

bool LineModes(const termios& modes) {
    return (modes.c_lflag & ICANON) != 0 && (modes.c_lflag & ECHO) != 0;
}

TEST(KeyMode, KeysOneAtATimeUnechoedUntilCloseThenTheShellsModes) {
    Pty pty;
    ASSERT_TRUE(LineModes(pty.Modes()));
    {
        TtySession session(pty.slave);
        session.EnterKeyMode();
        const termios inKeyMode = pty.Modes();
        EXPECT_EQ(inKeyMode.c_lflag & (ICANON | ECHO), 0u);
        EXPECT_EQ(inKeyMode.c_cc[VMIN], 1);
        EXPECT_NE(inKeyMode.c_lflag & ISIG, 0u);  // Ctrl-C still ends the reader
        session.EnterKeyMode();                   // again: nothing more to undo
        session.Close();
        EXPECT_TRUE(LineModes(pty.Modes()));
        session.EnterKeyMode();
        EXPECT_FALSE(LineModes(pty.Modes()));
    }  // the destructor closes
    EXPECT_TRUE(LineModes(pty.Modes()));
}

}  // namespace
}  // namespace mkv::host
