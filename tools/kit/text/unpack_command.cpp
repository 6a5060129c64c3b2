// murkvale-kit unpack: an article file's text, as the DOS bytes it holds or as UTF-8.

#include <string>

#include "data/article_decoder.h"
#include "kit/check/article_reading.h"
#include "kit/common/files.h"
#include "kit/common/kit_error.h"
#include "kit/text/reader_text.h"
#include "kit/text/text_commands.h"

namespace mkv::kit {

namespace {

// The decoded blocks go out as they come, so that no text is held whole.
class TextSink final : public data::ByteSink {
  public:
    TextSink(OutputFile& out, bool utf8) : out_(out), utf8_(utf8) {}
    void Write(std::span<const std::uint8_t> block) override {
        if (utf8_) {
            converted_.clear();
            utf8Text_.Feed(block, converted_);
            out_.Write(converted_);
        } else {
            out_.Write({reinterpret_cast<const char*>(block.data()), block.size()});
        }
    }

  private:
    OutputFile& out_;
    bool utf8_;
    ReaderTextToUtf8 utf8Text_;
    std::string converted_;
};

int Run(CommandLine& line) {
    const bool utf8 = line.Flag("--utf8");
    const auto operands = line.Operands(1, 2);
    const std::string& article = operands[0];
    const std::string output = operands.size() == 2 ? operands[1] : std::string(kStandardStream);
    RefuseSameFile(article, output);
    const std::string bytes = ReadInput(article);
    // The reader's own reading says whether it can show the article, and why not.
    const ArticleReading reading = ReadBytesAsTheReaderDoes(bytes);
    if (reading.failure)
        throw KitError({InputName(article)}, ReadingProblem(reading));
    if (RunsShort(reading)) {
        PrintDiagnostic({{InputName(article)}, Severity::Warning, ShortProblem(reading)},
                        "murkvale-kit unpack");
    }
    OutputFile out(output);
    data::SpanSource source({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    TextSink sink(out, utf8);
    data::ArticleDecoder decoder;
    decoder.Open(source);
    decoder.Decode(sink, nullptr);
    out.Commit();
    return kExitDone;
}

}  // namespace

KitCommand UnpackCommand() {
    return {"unpack",
            "[--utf8] ARTICLE [OUTPUT]",
            "write an article's text as its code page 437 bytes, or as UTF-8 read the way the "
            "reader reads it",
            "--utf8   UTF-8 with LF line ends, as the reader reads the text, instead of the\n"
            "         DOS bytes the article holds\n"
            "ARTICLE  the article file; - reads standard input\n"
            "OUTPUT   the text; standard output when left out or -",
            "murkvale-kit unpack --utf8 EDITOR.ART editor.txt",
            Run};
}

}  // namespace mkv::kit
