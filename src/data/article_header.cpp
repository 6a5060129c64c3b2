/*
 * Reads the fixed header into three signed numbers, whatever the byte order of the host.
 */
#include "data/article_header.h"

#include <array>

namespace mkv::data {

ArticleHeader ReadArticleHeader(ByteSource& article) {
    std::array<std::uint8_t, kArticleHeaderSize> bytes{};
    (void)article.Read(bytes);
    auto number = [&](std::size_t at, std::size_t size) {
        std::uint32_t value = 0;
        // Goes from the highest byte down: 88 13 00 00 in hex gives 0x1388, which is 5000.
        for (std::size_t i = size; i-- > 0;) value = value << 8 | bytes[at + i];
        return value;
    };
    return {.decodedLength = static_cast<std::int32_t>(number(0, 4)),
            .lastNode = static_cast<std::int16_t>(number(4, 2)),
            .rootNode = static_cast<std::int16_t>(number(6, 2))};
}

}  // namespace mkv::data
