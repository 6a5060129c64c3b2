#include "kit/text/dos_text.h"

#include <gtest/gtest.h>

#include <string>

namespace mkv::kit {
namespace {

TEST(DosText, ConvertsToCodePage437WithCrLf) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"a\nb", "a\r\nb"},
        {"a\r\nb\n\n", "a\r\nb\r\n\r\n"},
        {"\u25A0 \u00FC\u00E9 \u2591\u263A", "\xFE \x81\x82 \xB0\x01"},
        {"\tx\u00A0", "\tx\xFF"},
    };
    for (const auto& [utf8, want] : cases) {
        SCOPED_TRACE(utf8);
        const DosText text = Utf8ToDosText(utf8);
        EXPECT_EQ(text.problem, "");
        EXPECT_EQ(text.bytes, want);
    }
}

TEST(DosText, RefusesWhatTheFileCannotHold) {
    const std::pair<std::string, std::string> cases[] = {
        {"ok\n\u20AC", "line 2, column 1: U+20AC '\u20AC' has no code page 437 form"},
        {"ab\u2192",
         "line 1, column 3: U+2192 '\u2192' is byte 26, which a text file cannot "
         "hold: it reads as a line end or the end of data"},
        {"\u266A",
         "line 1, column 1: U+266A '\u266A' is byte 13, which a text file cannot hold: "
         "it reads as a line end or the end of data"},
        {"a\rb", "line 1, column 2: a carriage return without a line feed"},
        {"\x01", "line 1, column 1: U+0001 is a control character"},
        {"x\xE9y", "line 1, column 2: not UTF-8"},
        {"\xC0\x80", "line 1, column 1: not UTF-8"},
        {"\xED\xA0\x80", "line 1, column 1: not UTF-8"},
        {"\xE2\x96", "line 1, column 1: not UTF-8"},
    };
    for (const auto& [utf8, want] : cases) {
        SCOPED_TRACE(::testing::PrintToString(utf8));
        const DosText text = Utf8ToDosText(utf8);
        EXPECT_EQ(text.problem, want);
        EXPECT_EQ(text.bytes, "");
    }
}

}  // namespace
}  // namespace mkv::kit
