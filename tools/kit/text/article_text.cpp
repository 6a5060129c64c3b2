#include "kit/text/article_text.h"

#include <cstdint>
#include <limits>

#include "kit/common/kit_error.h"
#include "kit/text/article_encoder.h"
#include "kit/text/dos_text.h"

namespace mkv::kit {

namespace {

constexpr char kCtrlZ = 26;

// The first byte of the file that is not 0 must not be a Ctrl-Z, and only the length, which
// the file starts with, can make one.
bool FirstPassFindsNoLine(std::size_t length) {
    for (; length != 0; length >>= 8) {
        if ((length & 0xFF) != 0)
            return (length & 0xFF) == kCtrlZ;
    }
    return false;
}

}  // namespace

std::string ArticleDosText(std::string_view utf8, const std::string& fileName) {
    std::string text = Utf8ToDosText(utf8, fileName);
    if (text.empty())
        throw KitError({fileName}, "empty; an article needs at least one line");
    if (text.size() >= std::numeric_limits<std::int32_t>::max())
        throw KitError({fileName}, "too long; an article holds fewer than 2^31 bytes");
    return text;
}

std::string PackedArticle(std::string dosText) {
    if (FirstPassFindsNoLine(dosText.size()))
        dosText += kCtrlZ;
    const auto file =
        EncodeArticle({reinterpret_cast<const std::uint8_t*>(dosText.data()), dosText.size()});
    return {reinterpret_cast<const char*>(file.data()), file.size()};
}

}  // namespace mkv::kit
