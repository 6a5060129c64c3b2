// murkvale-kit pack: a UTF-8 text written as an article file, code page 437 with CR LF under
// the code that suits it best.

#include <algorithm>
#include <string>

#include "data/page_store.h"
#include "kit/check/article_lines.h"
#include "kit/check/reader_files.h"
#include "kit/common/files.h"
#include "kit/text/article_text.h"
#include "kit/text/text_commands.h"
#include "pc/failure.h"

namespace mkv::kit {

namespace {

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
    std::string text = ArticleDosText(ReadSource(source), name);
    WarnOfThePage(text, name);
    WriteOutput(article, PackedArticle(std::move(text)));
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
