/*
 * Two tables pin the conversion of UTF-8 text to DOS bytes: texts that convert, compared byte for
 * byte, and texts refused with a KitError, compared by the whole message with its file, line and
 * column.
 */
#include "kit/text/dos_text.h"

#include <gtest/gtest.h>

#include <string>

#include "kit/common/kit_error.h"

namespace mkv::kit {
namespace {

TEST(DosText, ConvertsToCodePage437WithCrLf) {
    // Both "\n" and "\r\n" come out as one CR LF, so text that already has DOS line ends is not
    // doubled.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"a\nb", "a\r\nb"},
        {"a\r\nb\n\n", "a\r\nb\r\n\r\n"},
        {"\u25A0 \u00FC\u00E9 \u2591\u263A", "\xFE \x81\x82 \xB0\x01"},
        {"\tx\u00A0", "\tx\xFF"},
    };
    for (const auto& [utf8, want] : cases) {
        SCOPED_TRACE(utf8);
        EXPECT_EQ(Utf8ToDosText(utf8, "t.txt"), want);
    }
}

TEST(DosText, RefusesWhatTheFileCannotHold) {
    // Columns count characters from 1 and start again on each line. The last three inputs are an
    // overlong form, a surrogate and a sequence cut short, each reported at its first byte.
    const std::pair<std::string, std::string> cases[] = {
        {"ok\n\u20AC", "t.txt:2:1: error: U+20AC '\u20AC' has no code page 437 form"},
        {"ab\u2192",
         "t.txt:1:3: error: U+2192 '\u2192' is byte 26, which a text file cannot "
         "hold: it reads as a line end or the end of data"},
        {"\u266A",
         "t.txt:1:1: error: U+266A '\u266A' is byte 13, which a text file cannot hold: "
         "it reads as a line end or the end of data"},
        {"a\rb", "t.txt:1:2: error: a carriage return without a line feed"},
        {"\x01", "t.txt:1:1: error: U+0001 is a control character"},
        {"a\xEF\xBB\xBF",
         "t.txt:1:2: error: U+FEFF (a byte-order mark, which only the first "
         "character of a file may be) has no code page 437 form"},
        {"a\u200Bb", "t.txt:1:2: error: U+200B has no code page 437 form"},
        {"x\xE9y", "t.txt:1:2: error: not UTF-8"},
        {"\xC0\x80", "t.txt:1:1: error: not UTF-8"},
        {"\xED\xA0\x80", "t.txt:1:1: error: not UTF-8"},
        {"\xE2\x96", "t.txt:1:1: error: not UTF-8"},
    };
    for (const auto& [utf8, want] : cases) {
        SCOPED_TRACE(::testing::PrintToString(utf8));
        try {
            Utf8ToDosText(utf8, "t.txt");
            // Reached only when nothing was thrown; without it a text wrongly accepted would pass
            // the test.
            ADD_FAILURE() << "converted";
        } catch (const KitError& error) {
            EXPECT_EQ(Describe(error), want);
        }
    }
}

}  // namespace
}  // namespace mkv::kit
