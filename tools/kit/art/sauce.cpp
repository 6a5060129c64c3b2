/*
 * Cuts a file's bytes into the art and its trailing record, working from the end inwards: the last
 * 128 bytes, then the comment block they announce, then one Ctrl-Z. The content handed back is a
 * view into the caller's bytes, so those must outlive it. Without the mark the bytes come back
 * whole and with no record.
 */
#include "kit/art/sauce.h"

#include <string>

namespace mkv::kit {

namespace {

constexpr std::string_view kSauceId = "SAUCE00";
constexpr std::size_t kSauceBytes = 128;
constexpr std::size_t kDataTypeAt = 94;
constexpr std::size_t kFileTypeAt = 95;
constexpr std::size_t kInfo1At = 96;
constexpr std::size_t kInfo2At = 98;
constexpr std::size_t kCommentCountAt = 104;
constexpr std::size_t kFlagsAt = 105;
constexpr std::size_t kCommentLineBytes = 64;
constexpr std::size_t kCommentHeaderBytes = 5;  // "COMNT"
constexpr char kEndOfFile = 0x1A;

// Low byte first: 0x50 0x00 gives 80. The unsigned casts keep bytes from 128 up from turning
// negative before they are joined.
std::uint16_t Word(std::string_view record, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(record[at]) |
                                      static_cast<unsigned char>(record[at + 1]) << 8);
}

}  // namespace

std::optional<int> Sauce::Width() const {
    if (dataType == Character && info1 > 0)
        return info1;
    if (dataType == BinaryText && fileType > 0)
        return 2 * fileType;  // the record holds half the width
    return std::nullopt;
}

SauceSplit SplitSauce(std::string_view bytes) {
    if (bytes.size() < kSauceBytes ||
        !bytes.substr(bytes.size() - kSauceBytes).starts_with(kSauceId))
        return {bytes, std::nullopt};
    const std::string_view record = bytes.substr(bytes.size() - kSauceBytes);
    Sauce sauce;
    sauce.dataType = static_cast<std::uint8_t>(record[kDataTypeAt]);
    sauce.fileType = static_cast<std::uint8_t>(record[kFileTypeAt]);
    sauce.info1 = Word(record, kInfo1At);
    sauce.info2 = Word(record, kInfo2At);
    sauce.flags = static_cast<std::uint8_t>(record[kFlagsAt]);
    bytes.remove_suffix(kSauceBytes);
    const auto comments = static_cast<unsigned char>(record[kCommentCountAt]);
    // Two comment lines take 5 + 2 * 64 = 133 bytes.
    const std::size_t commentBytes =
        comments == 0 ? 0 : kCommentHeaderBytes + comments * kCommentLineBytes;
    // A count that asks for more than is left is passed over, since remove_suffix must not go
    // beyond the view.
    if (commentBytes <= bytes.size())
        bytes.remove_suffix(commentBytes);
    if (!bytes.empty() && bytes.back() == kEndOfFile)
        bytes.remove_suffix(1);
    return {bytes, sauce};
}

}  // namespace mkv::kit
