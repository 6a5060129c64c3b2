#include "kit/text/reader_text.h"

#include "pc/cp437.h"

namespace mkv::kit {

namespace {

constexpr std::uint8_t kLf = 10;
constexpr std::uint8_t kCr = 13;
constexpr std::uint8_t kCtrlZ = 26;

}  // namespace

void ReaderTextToUtf8::Feed(std::span<const std::uint8_t> block, std::string& out) {
    for (const std::uint8_t byte : block) {
        if (ended_ || byte == 0)
            continue;
        if (byte == kCtrlZ) {
            ended_ = true;
            continue;
        }
        const bool lfOfTheLineEnd = crEnded_ && byte == kLf;
        crEnded_ = false;
        if (lfOfTheLineEnd)
            continue;
        if (byte == kCr && !afterLf_) {
            out += '\n';
            crEnded_ = true;
            continue;
        }
        // Tabs are the one control the kit's text takes in, so they come back as tabs.
        if (byte == '\t') {
            out += '\t';
        } else {
            pc::AppendUtf8(out, pc::Cp437ToUnicode(byte));
        }
        afterLf_ = byte == kLf;
    }
}

}  // namespace mkv::kit
