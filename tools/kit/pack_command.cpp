// murkvale-kit pack: a UTF-8 text written as an article file, code page 437 with CR LF under
// the code that suits it best.

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "data/page_store.h"
#include "kit/art/command_support.h"
#include "kit/article_commands.h"
#include "kit/text/article_encoder.h"
#include "kit/text/dos_text.h"

namespace mkv::kit {

namespace {

constexpr char kCtrlZ = 26;

// The reader reads the article file once as text before decoding it, and needs a line there:
// the first byte of the file that is not 0 must not be a Ctrl-Z. Only the length can make one.
bool FirstPassFindsNoLine(std::size_t length) {
    for (; length != 0; length >>= 8) {
        if ((length & 0xFF) != 0)
            return (length & 0xFF) == kCtrlZ;
    }
    return false;
}

void Pack(const std::string& source, const std::string& article) {
    DosText text = Utf8ToDosText(ReadWholeFile(source));
    if (!text.problem.empty())
        throw KitError(source + ": " + text.problem);
    if (text.bytes.empty())
        throw KitError(source + ": empty; an article needs at least one line");
    if (text.bytes.size() >= std::numeric_limits<std::int32_t>::max()) {
        throw KitError(source + ": too long; an article holds fewer than 2^31 bytes");
    }
    // A Ctrl-Z at the end is where the reader stops anyway, so the text it shows is the same.
    if (FirstPassFindsNoLine(text.bytes.size()))
        text.bytes += kCtrlZ;
    if (static_cast<std::int64_t>(text.bytes.size()) > data::kPageStoreBudgetBytes) {
        std::fprintf(
            stderr,
            "murkvale-kit pack: warning: %s: %zu bytes, more than the reader holds (%lld)\n",
            source.c_str(), text.bytes.size(), static_cast<long long>(data::kPageStoreBudgetBytes));
    }
    const std::string_view bytes = text.bytes;
    const auto file =
        kit::EncodeArticle({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    WriteWholeFile(article, {reinterpret_cast<const char*>(file.data()), file.size()});
}

int Run(std::span<const std::string_view> arguments) {
    if (arguments.size() != 2)
        return UsageError("pack", "needs a SOURCE.txt and an ARTICLE");
    return Guarded("pack", [&] { Pack(std::string(arguments[0]), std::string(arguments[1])); });
}

}  // namespace

KitCommand PackCommand() {
    return {"pack", "SOURCE.txt ARTICLE",
            "write a UTF-8 text as an article file (code page 437, CR LF, compressed)", Run};
}

}  // namespace mkv::kit
