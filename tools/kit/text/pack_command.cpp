// murkvale-kit pack: a UTF-8 text written as an article file, code page 437 with CR LF under
// the code that suits it best.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "data/page_store.h"
#include "kit/check/article_lines.h"
#include "kit/check/reader_files.h"
#include "kit/common/files.h"
#include "kit/common/kit_error.h"
#include "kit/text/article_encoder.h"
#include "kit/text/dos_text.h"
#include "kit/text/text_commands.h"
#include "pc/failure.h"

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

// What the reader's page will make of the text, told against the source's lines (a kit text
// has a character a byte, and CR LF after each line): the page store is the reader's own.
void WarnOfThePage(std::string_view text, const std::string& name) {
    Findings findings;
    data::PageStore pages;
    bool overBudget = false;
    std::int32_t number = 0;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find("\r\n", start), text.size());
        const std::string_view line = text.substr(start, end - start);
        ++number;
        JudgeArticleLine(line, {name, number, 1}, findings);
        try {
            if (!overBudget)
                pages.Store(number, std::string(line));
        } catch (const Failure&) {
            overBudget = true;
        }
        start = end + 2;
    }
    if (overBudget) {
        findings.Warning({name}, OverTheBudget() + ": the reader fails on it with " +
                                     FailureQuote(FailureCode::OutOfStringSpace));
    }
    for (const auto& finding : findings.All()) PrintDiagnostic(finding, "murkvale-kit pack");
}

int Run(CommandLine& line) {
    const auto operands = line.Operands(2, 2);
    const std::string& source = operands[0];
    const std::string& article = operands[1];
    RefuseSameFile(source, article);
    const std::string name = InputName(source);
    std::string text = Utf8ToDosText(ReadSource(source), name);
    if (text.empty())
        throw KitError({name}, "empty; an article needs at least one line");
    if (text.size() >= std::numeric_limits<std::int32_t>::max())
        throw KitError({name}, "too long; an article holds fewer than 2^31 bytes");
    // A Ctrl-Z at the end is where the reader stops anyway, so the text it shows is the same.
    if (FirstPassFindsNoLine(text.size()))
        text += kCtrlZ;
    WarnOfThePage(text, name);
    const std::string_view bytes = text;
    const auto file =
        EncodeArticle({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    WriteOutput(article, {reinterpret_cast<const char*>(file.data()), file.size()});
    return kExitDone;
}

}  // namespace

KitCommand PackCommand() {
    return {"pack",
            "SOURCE.txt ARTICLE",
            "write a UTF-8 text as an article file (code page 437, CR LF, compressed)",
            "SOURCE.txt  UTF-8, a byte-order mark at the start skipped; - reads standard input\n"
            "ARTICLE     the article file; - writes standard output",
            "murkvale-kit pack articles/editor.txt EDITOR.ART",
            Run};
}

}  // namespace mkv::kit
