#include "kit/text/reader_text.h"

#include <gtest/gtest.h>

#include <string>

namespace mkv::kit {
namespace {

using namespace std::string_literals;

std::string ToUtf8(const std::string& bytes, std::size_t blockSize) {
    ReaderTextToUtf8 converter;
    std::string out;
    for (std::size_t at = 0; at < bytes.size(); at += blockSize) {
        const std::string block = bytes.substr(at, blockSize);
        converter.Feed({reinterpret_cast<const std::uint8_t*>(block.data()), block.size()}, out);
    }
    return out;
}

TEST(ReaderText, ReadsAsTheReaderReads) {
    const std::pair<std::string, std::string> cases[] = {
        {"HI\r\n", "HI\n"},
        {"one\r\ntwo", "one\ntwo"},
        {"one\rtwo\r\n", "one\ntwo\n"},
        {"a\nb\r\n", "a\u25D9b\n"},          // a LF that ends no line shows as its glyph
        {"a\n\rb\r\n", "a\u25D9\u266Ab\n"},  // and so does the CR after it
        {"n\0u\0l\r\0\n"s, "nul\n"},         // bytes 0 are no data, even inside CR LF
        {"tab\there\xFE\x81\r\n", "tab\there\u25A0\u00FC\n"},
        {"end\r\n\x1A"
         "after\r\n",
         "end\n"},
    };
    for (const auto& [bytes, want] : cases) {
        SCOPED_TRACE(::testing::PrintToString(bytes));
        // Block edges anywhere, a CR LF split between two blocks included.
        for (const std::size_t blockSize : {1u, 2u, 3u, 1000u})
            EXPECT_EQ(ToUtf8(bytes, blockSize), want);
    }
}

}  // namespace
}  // namespace mkv::kit
