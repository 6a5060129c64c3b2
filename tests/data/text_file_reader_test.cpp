/*
 * Pins down how TextFileReader cuts a stream of bytes into lines, numbers and text items, and how
 * NumberValue turns an item into a float. Most tests are tables: Check hands each case to
 * RunReads, which performs the reads in order on one reader, so a later result also shows where
 * the read before it stopped. The last test follows the same reads through a watcher that reports
 * byte offsets.
 */
#include "data/text_file_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "data/number_value.h"
#include "support/reader_file.h"

namespace mkv::data {
namespace {

using namespace std::string_literals;
using mkv::testing::ReaderFile;

// Nine significant digits tell any two floats apart, so comparing the text is as strict as
// comparing the values: 2.9 as a float gives 2.9000001.
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

// Runs reads named by letters (L ReadLine, N ReadNumber, T ReadText, E AtEndOfData) and gives
// what each gave; a failing read gives "fail <code>" and ends the run.
std::vector<std::string> RunReads(const std::string& bytes, std::string_view reads) {
    ReaderFile file(bytes);
    auto& reader = file.Reader();
    // Declared outside the try block, so the results from before a failing read are kept and the
    // failure is added after them.
    std::vector<std::string> got;
    try {
        for (const char read : reads) {
            if (read == 'L')
                got.push_back(reader.ReadLine());
            if (read == 'N')
                got.push_back(Number(reader.ReadNumber()));
            if (read == 'T')
                got.push_back(reader.ReadText());
            if (read == 'E')
                got.push_back(reader.AtEndOfData() ? "end" : "more");
        }
    } catch (const Failure& failure) {
        got.push_back("fail " + std::to_string(static_cast<int>(failure.Code())));
    }
    return got;
}

// One input, the letters of the reads to run on it, and one wanted string for each read up to and
// including a failing one.
struct Case {
    std::string bytes;
    std::string_view reads;
    std::vector<std::string> want;
};

void Check(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        // PrintToString escapes control bytes, so a failed case shows its CR, LF and NUL legibly.
        SCOPED_TRACE(::testing::PrintToString(c.bytes) + " " + std::string(c.reads));
        EXPECT_EQ(RunReads(c.bytes, c.reads), c.want);
    }
}

// AtEndOfData takes nothing from the data: in "ELEL" the line read after "more" is still whole.
// Inputs with NUL bytes need the s suffix, as a plain literal would be cut at its first NUL.
TEST(TextFileReader, EndOfData) {
    Check({
        {"", "EL", {"end", "fail 62"}},
        {"abc", "ELEL", {"more", "abc", "end", "fail 62"}},
        {"a\r\n", "LE", {"a", "end"}},
        // Ctrl-Z ends the data for good, even with more bytes behind it.
        {"a\x1a"
         "b\r\n",
         "LEEL",
         {"a", "end", "end", "fail 62"}},
        {"\x1a", "EN", {"end", "fail 62"}},
        // NUL bytes are no data.
        {"\0\0"s, "ET", {"end", "fail 62"}},
        {"a\0b\r\0\nc\0"s, "LLE", {"ab", "c", "end"}},
    });
}

// A line ends at CR LF or at a lone CR. In "a\n\r\rb" the first CR follows an LF and is kept,
// while the second one ends the line.
TEST(TextFileReader, ReadLine) {
    Check({
        {"a\r\nb\r\n", "LL", {"a", "b"}},
        {"a\rb", "LL", {"a", "b"}},
        {"a\r\r\nb", "LLL", {"a", "", "b"}},
        {"\r\n\r\n", "LLE", {"", "", "end"}},
        // A lone LF ends nothing; a CR straight after LFs stays in the line too.
        {"a\nb\nc\n", "LE", {"a\nb\nc\n", "end"}},
        {"a\n\rb\r\nc", "LL", {"a\n\rb", "c"}},
        {"a\n\n\rb\rc", "LL", {"a\n\n\rb", "c"}},
        {"a\n\r\rb", "LL", {"a\n\r", "b"}},
        {"a\r\n\nb\r\n", "LL", {"a", "\nb"}},
        {" \"x\", y \r\n", "L", {" \"x\", y "}},
    });
}

// A number's item ends at a space, a comma, a line end or the end of the data. Spaces after it are
// skipped, then at most one comma or line end: "3 , x" leaves " x", and "3,\r\nx" leaves an empty
// line before "x". An empty item counts as 0, but blanks with no item behind them fail.
TEST(TextFileReader, ReadNumberItemEnds) {
    Check({
        {"3\r\n", "NE", {"3", "end"}},
        {"3\r\r\n", "NL", {"3", ""}},
        {"  3  \r\nx", "NL", {"3", "x"}},
        {"3 word\r\n", "NL", {"3", "word"}},
        {"3,\r\nx", "NLL", {"3", "", "x"}},
        {"3 , x", "NL", {"3", " x"}},
        {"1,2 3", "NNN", {"1", "2", "3"}},
        {"3 \tx", "NL", {"3", "\tx"}},
        {"\r\n7", "NN", {"0", "7"}},
        {",7", "NN", {"0", "7"}},
        // An LF stays in the item, and a CR straight after it is dropped.
        {"\t1\n\r2\r\nx", "NL", {"12", "x"}},
        {"5", "NN", {"5", "fail 62"}},
        {"   ", "N", {"fail 62"}},
        {"   \x1a"
         "5",
         "N",
         {"fail 62"}},
    });
}

// Unquoted text loses leading spaces and tabs but only trailing spaces, so in "ab \t" the tab also
// keeps the space before it. A quote opens a quoted item only at its start; inside "a\"b\"" it is
// an ordinary character. A quoted item without a closing quote runs to the end of the data.
TEST(TextFileReader, ReadText) {
    Check({
        {"abc\r\ndef", "TTE", {"abc", "def", "end"}},
        {"  ab  ,cd\r\n", "TT", {"ab", "cd"}},
        {"\t ab\r\n", "T", {"ab"}},
        {"ab \t\r\n", "T", {"ab \t"}},
        {"a\nb\r\n", "T", {"ab"}},
        {"a\n\rb\r\nc", "TT", {"ab", "c"}},
        {"a\"b\"\r\n", "T", {"a\"b\""}},
        {",x", "TT", {"", "x"}},
        {"\r\n\r\n", "TTE", {"", "", "end"}},
        {"a\0b"s, "T", {"ab"}},
        {"   ", "T", {"fail 62"}},
        // Quoted: CR and LF belong to the item; after the quote, spaces and one item end go.
        {"\"a,b\r\nc\" ,d", "TT", {"a,b\r\nc", "d"}},
        {"\"ab\"  x\r\n", "TT", {"ab", "x"}},
        {"\"ab\"\r\n\r\n", "TT", {"ab", ""}},
        {"\"ab", "TE", {"ab", "end"}},
        {"  \" a \"", "T", {" a "}},
    });
}

TEST(TextFileReader, LinesCrossingBlocksAndLongLines) {
    // The lengths move the line end across offset 4096: with 4095 the CR is the last byte before
    // it and the LF the first after it, with 4096 both come after it.
    for (const std::size_t length : {4095U, 4096U, 4097U, 20000U}) {
        const std::string line(length, 'x');
        SCOPED_TRACE(length);
        EXPECT_EQ(RunReads(line + "\r\ny", "LLE"), (std::vector<std::string>{line, "y", "end"}));
    }
}

// The longest prefix that makes a number counts and the rest is ignored, so "1e" is 1 and "abc" is
// 0. Tabs and LFs are dropped wherever they stand. D works as an exponent letter like E, and &H
// and &O start hexadecimal and octal digits. 16777217 is 2^24 + 1, which a float cannot hold, so
// it becomes 16777216.
TEST(NumberValue, Conversion) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"0", "0"},
        {"14", "14"},
        {"2.9", "2.9000001"},
        {"-1", "-1"},
        {"+7", "7"},
        {"-.5", "-0.5"},
        {"007", "7"},
        {"0.05", "0.0500000007"},
        {"1.5E2", "150"},
        {"1.5e+2", "150"},
        {"25D-1", "2.5"},
        {"1d1", "10"},
        {"1e", "1"},
        {"1E+", "1"},
        {"12abc", "12"},
        {"1.2.3", "1.20000005"},
        {"1%", "1"},
        {"abc", "0"},
        {"", "0"},
        {".", "0"},
        {"-", "0"},
        {"E5", "0"},
        {"&H2", "2"},
        {"&hFf", "255"},
        {"&O17", "15"},
        {"&o8", "0"},
        {"&H", "0"},
        {"&X1", "0"},
        {"\t\n1\t2\n", "12"},
        {"1\t.\t5", "1.5"},
        {"16777217", "16777216"},
        {"1e999", "inf"},
        {"-1e999", "-inf"},
        {"1e-999", "0"},
        {"0e99999999999", "0"},
    };
    for (const auto& [item, want] : cases) {
        SCOPED_TRACE(::testing::PrintToString(item));
        EXPECT_EQ(Number(NumberValue(item)), want);
    }
}

// A checker's view: where each read's item starts and where the read stopped, across blocks.
TEST(TextFileReader, AWatcherIsToldWhereEachItemLies) {
    // Writes each read down as "kind start-end item"; the wanted list shows kind 0 for a line, 1
    // for a number and 2 for text.
    struct Log final : TextReadWatcher {
        void Read(const TextRead& read) override {
            reads.push_back(std::to_string(static_cast<int>(read.kind)) + " " +
                            std::to_string(read.start) + "-" + std::to_string(read.end) + " " +
                            std::string(read.item));
        }
        std::vector<std::string> reads;
    };
    const std::string padding(5000, 'x');
    ReaderFile file("head\r\n  3 word\r\n\0 \"a,b\" , c\r\n"s + padding + "\r\nend");
    Log log;
    auto& reader = file.Reader();
    // The reader is given a pointer, so the log has to outlive the reads that follow.
    reader.Watch(&log);
    reader.ReadLine();
    reader.ReadNumber();
    reader.ReadLine();
    reader.ReadText();
    reader.ReadText();
    reader.ReadLine();
    // Offsets count every byte of the file, the skipped NUL at 16 included. The quoted item starts
    // at its quote, 18, and its read stops at 25, behind the comma. The padding line starts at 29
    // and takes 5000 bytes and CR LF, which gives 5031.
    EXPECT_EQ(reader.Offset(), 5031);
    reader.ReadLine();
    EXPECT_EQ(log.reads,
              (std::vector<std::string>{
                  "0 0-6 head", "1 8-10 3", "0 10-16 word", "2 18-25 a,b", "2 26-29 c",
                  "0 29-" + std::to_string(29 + 5002) + " " + padding, "0 5031-5034 end"}));
}

}  // namespace
}  // namespace mkv::data
