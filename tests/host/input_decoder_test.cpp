#include "host/terminal/input_decoder.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/recording_input.h"

namespace mkv::host {
namespace {

using mkv::testing::RecordingInput;
using std::chrono::milliseconds;

pc::SteadyTime At(int ms) {
    return pc::SteadyTime(milliseconds(ms));
}

std::string Decode(std::string_view bytes) {
    InputDecoder decoder;
    RecordingInput input;
    decoder.Feed(bytes, At(0), input);
    return input.events;
}

TEST(InputDecoder, KeysInEveryFormTheTerminalSends) {
    struct Case {
        std::string_view bytes;
        std::string_view events;
    };
    const Case cases[] = {
        {"\x1b[A", "key 48:00\n"},  // Up, CSI
        {"\x1bOA", "key 48:00\n"},  // Up, SS3 (keypad transmit mode)
        {"\x1b[B", "key 50:00\n"},  // Down
        {"\x1bOB", "key 50:00\n"},
        {"\x1b[C", "key 4D:00\n"},     // Right
        {"\x1b[D", "key 4B:00\n"},     // Left
        {"\x1b[1;5A", "key 48:00\n"},  // Ctrl+Up: the modifier is not ours to tell
        {"\x1b[H", "key 47:00\n"},     // Home
        {"\x1bOH", "key 47:00\n"},
        {"\x1b[1~", "key 47:00\n"},
        {"\x1b[F", "key 4F:00\n"},  // End
        {"\x1b[4~", "key 4F:00\n"},
        {"\x1b[5~", "key 49:00\n"},  // PgUp
        {"\x1b[6~", "key 51:00\n"},  // PgDn
        {"\r", "key 1C:0D\n"},       // Enter, CR
        {"\n", "key 1C:0D\n"},       // Enter, LF
        {"\x1bOM", "key 1C:0D\n"},   // keypad Enter
        {" ", "key 39:20\n"},
        {"a", "key 1E:61\n"},
        {"Q", "key 10:51\n"},
        {"7", "key 08:37\n"},
        {"?", "key 35:3F\n"},
        {"\x7f", "key 0E:08\n"},          // Backspace
        {"\x1b\x1b", "key 01:1B\n"},      // the first Esc was the key; the second still waits
        {"\xe2\x96\xa0", "key 00:FE\n"},  // U+25A0 black square, code page 437 byte 254
        {"\xc3\xa9", "key 00:82\n"},      // U+00E9 e acute
        {"\xe2\x98\xba", "key 1E:01\n"},  // U+263A, the glyph of byte 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.bytes)));
        EXPECT_EQ(Decode(c.bytes), c.events);
    }
}

TEST(InputDecoder, UnknownSequencesAreSwallowedWhole) {
    const std::string_view cases[] = {
        "\x1b[15~",      // F5
        "\x1b[200~",     // start of a paste
        "\x1b[I",        // focus in
        "\x1b[?1;2c",    // a device's answer
        "\x1bOP",        // F1
        "\x1bx",         // Alt+x
        "\x1b[M !!",     // an old-style mouse report and its three raw bytes
        "\xe4\xb8\xad",  // a character code page 437 has not
        "\x80\xbf",      // stray continuation bytes
        "\x1b[99999999999999999999999999999999999999999999999999999999999A",
    };
    for (const std::string_view bytes : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(bytes)));
        EXPECT_EQ(Decode(std::string(bytes) + "z"), "key 2C:7A\n");
    }
}

// The terminal's answer to the question whether it has left/right margins is no key, whatever
// it says, and only "set", "reset" or "set for good" mean it has them.
TEST(InputDecoder, TheMarginModeReportIsAnAnswerNotAKey) {
    struct Case {
        std::string_view bytes;
        bool margins;
    };
    const Case cases[] = {
        {"\x1b[?69;2$y", true},  {"\x1b[?69;1$y", true},  {"\x1b[?69;3$y", true},
        {"\x1b[?69;0$y", false}, {"\x1b[?69;4$y", false}, {"\x1b[?6;2$y", false},
        {"\x1b[?1;2c", false},  // the device attributes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        InputDecoder decoder;
        RecordingInput input;
        // Split in two, and with a key after it that must come through.
        const std::string bytes = std::string(c.bytes) + "x";
        decoder.Feed(std::string_view(bytes).substr(0, 4), At(0), input);
        decoder.Feed(std::string_view(bytes).substr(4), At(1), input);
        EXPECT_EQ(input.events, "key 2D:78\n");
        EXPECT_EQ(decoder.TakeMarginsAnswer(), c.margins);
        EXPECT_FALSE(decoder.TakeMarginsAnswer());  // once
    }
}

TEST(InputDecoder, ALoneEscIsTheEscKeyOnceItsTimeIsUp) {
    InputDecoder decoder;
    RecordingInput input;
    decoder.Feed("\x1b", At(1000), input);
    ASSERT_EQ(decoder.Deadline(), At(1100));
    EXPECT_EQ(decoder.Expire(At(1099), input), 0);
    EXPECT_EQ(input.events, "");
    EXPECT_EQ(decoder.Expire(At(1100), input), 1);
    EXPECT_EQ(input.events, "key 01:1B\n");
    EXPECT_EQ(decoder.Deadline(), std::nullopt);
}

TEST(InputDecoder, ASequenceSplitAcrossReadsInTimeIsOneKey) {
    InputDecoder decoder;
    RecordingInput input;
    decoder.Feed("\x1b", At(0), input);
    decoder.Feed("[", At(99), input);
    decoder.Feed("6", At(150), input);  // past the Esc time, but the sequence had begun
    decoder.Feed("~", At(400), input);
    EXPECT_EQ(input.events, "key 51:00\n");
}

TEST(InputDecoder, BytesAfterTheEscTimeAreKeysOfTheirOwn) {
    InputDecoder decoder;
    RecordingInput input;
    decoder.Feed("\x1b", At(0), input);
    decoder.Feed("[A", At(100), input);
    EXPECT_EQ(input.events, "key 01:1B\nkey 1A:5B\nkey 1E:41\n");
}

TEST(InputDecoder, Utf8SplitAcrossReads) {
    InputDecoder decoder;
    RecordingInput input;
    decoder.Feed("\xe2\x96", At(0), input);
    decoder.Feed("\x91", At(0), input);
    EXPECT_EQ(input.events, "key 00:B0\n");  // U+2591 light shade
}

}  // namespace
}  // namespace mkv::host
