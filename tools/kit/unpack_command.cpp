// murkvale-kit unpack: an article file's text, as the DOS bytes it holds or as UTF-8.

#include <cstdio>
#include <memory>
#include <string>

#include "data/article_decoder.h"
#include "kit/art/command_support.h"
#include "kit/article_commands.h"
#include "kit/text/reader_text.h"
#include "pc/failure.h"

namespace mkv::kit {

namespace {

using FileCloser = int (*)(std::FILE*);
using File = std::unique_ptr<std::FILE, FileCloser>;

class FileSource final : public data::ByteSource {
  public:
    // Holds the stream and the name without owning them, so both must outlive the source; Unpack
    // declares its File first and passes its own parameter as the name.
    FileSource(std::FILE* file, const std::string& name) : file_(file), name_(name) {}
    std::size_t Read(std::span<std::uint8_t> buffer) override {
        // fread returns a short count both at the end of the file and on an error. Only ferror
        // tells them apart, so an unreadable article isn't taken for a short one; at the end the
        // count falls to 0.
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file_);
        if (std::ferror(file_))
            throw KitError(name_ + ": cannot be read");
        return got;
    }

  private:
    std::FILE* file_;
    const std::string& name_;
};

// The decoded blocks go out as they come, so that no article is held whole.
class TextSink final : public data::ByteSink {
  public:
    TextSink(std::FILE* file, const std::string& name, bool utf8)
        : file_(file), name_(name), utf8_(utf8) {}
    void Write(std::span<const std::uint8_t> block) override {
        if (utf8_) {
            // Emptied before each block, so that Put writes just this block's text. The converter
            // itself is a member and sees the blocks of the whole article in order.
            converted_.clear();
            utf8Text_.Feed(block, converted_);
            Put(converted_.data(), converted_.size());
        } else {
            Put(block.data(), block.size());
        }
    }

  private:
    void Put(const void* bytes, std::size_t size) {
        if (std::fwrite(bytes, 1, size, file_) != size)
            throw KitError(name_ + ": cannot be written");
    }
    std::FILE* file_;
    const std::string& name_;
    bool utf8_;
    ReaderTextToUtf8 utf8Text_;
    std::string converted_;
};

void Unpack(const std::string& article, const std::string& output, bool utf8) {
    // The article is opened before the output, since "wb" truncates: a mistyped article name
    // leaves an existing output file untouched.
    File in(std::fopen(article.c_str(), "rb"), std::fclose);
    if (!in)
        throw KitError(article + ": cannot be read");
    // Standard output is borrowed, so its deleter flushes it and leaves it open, while a named
    // file is closed. With a null pointer the deleter isn't called at all.
    File out(output == "-" ? stdout : std::fopen(output.c_str(), "wb"),
             output == "-" ? std::fflush : std::fclose);
    if (!out)
        throw KitError(output + ": cannot be written");
    FileSource source(in.get(), article);
    TextSink sink(out.get(), output, utf8);
    data::ArticleDecoder decoder;
    try {
        decoder.Open(source);
        decoder.Decode(sink, nullptr);
    } catch (const Failure& failure) {
        throw KitError(article + ": its code tree is malformed; the reader ends on it with \"" +
                       std::string(failure.what()) + "\"");
    }
    // fwrite may only have filled the stream's buffer, so a full disk can first show here. The
    // deleter's own result is dropped, which makes this the last point where a failed write can be
    // reported.
    if (std::fflush(out.get()) != 0)
        throw KitError(output + ": cannot be written");
}

int Run(std::span<const std::string_view> arguments) {
    // The option counts only as the first argument. Once it is cut off, one or two arguments must
    // remain, and the first of them may not start with "-".
    const bool utf8 = !arguments.empty() && arguments.front() == "--utf8";
    if (utf8)
        arguments = arguments.subspan(1);
    if (arguments.empty() || arguments.size() > 2 || arguments.front().starts_with("-")) {
        return UsageError("unpack", "needs an ARTICLE and, at most, one OUTPUT");
    }
    const std::string output = arguments.size() == 2 ? std::string(arguments[1]) : "-";
    return Guarded("unpack", [&] { Unpack(std::string(arguments[0]), output, utf8); });
}

}  // namespace

KitCommand UnpackCommand() {
    return {"unpack", "[--utf8] ARTICLE [OUTPUT]",
            "write an article's text as its code page 437 bytes, or as UTF-8 read the way the "
            "reader reads it; to standard output without OUTPUT",
            Run};
}

}  // namespace mkv::kit
