/*
 * Runs an article through the reader's own code and records how far it gets. ReadAsTheReaderDoes
 * goes through two stages, the file as text and then its decoding, and keeps the stage and code of
 * a failure; after both it measures how many bytes past the file's end the decoding used.
 * ReadBytesAsTheReaderDoes puts bytes that are not yet a file through the same path by way of a
 * temporary one. The problem functions turn the result into words, and depend on the stage because
 * one code means different things in each.
 */
#include "kit/check/article_reading.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "data/article_first_pass.h"
#include "data/bitwise_descent.h"
#include "data/decode_article.h"
#include "kit/check/article_lines.h"
#include "kit/check/reader_files.h"
#include "kit/common/kit_error.h"

namespace mkv::kit {

namespace {

// The article's stream, then zeros without end, as the reader's bit reader finds them; it
// knows which stretch of the stream the bit reader took last.
class CountingSource final : public data::ByteSource {
  public:
    explicit CountingSource(std::string_view bytes) : bytes_(bytes) {}
    // Fills the whole buffer each time and counts it as delivered, zeros included, so positions go
    // on growing past the end of the file. That is what lets the overrun be measured.
    std::size_t Read(std::span<std::uint8_t> buffer) override {
        lastReadStart_ = delivered_;
        // Held to the size because copy throws for a start beyond the end.
        const std::size_t from = std::min(at_, bytes_.size());
        const std::size_t got =
            bytes_.copy(reinterpret_cast<char*>(buffer.data()), buffer.size(), from);
        std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(got), buffer.end(), std::uint8_t{0});
        at_ += buffer.size();
        delivered_ += static_cast<std::int64_t>(buffer.size());
        return buffer.size();
    }
    // Counted from the first byte after the header.
    std::int64_t LastReadStart() const { return lastReadStart_ - data::kArticleHeaderSize; }
    bool AnyRead() const { return delivered_ > data::kArticleHeaderSize; }

  private:
    std::string_view bytes_;
    std::size_t at_ = 0;
    std::int64_t delivered_ = 0;
    std::int64_t lastReadStart_ = 0;
};

// How many bytes of the stream after the header the descents need: the reader's own tree and
// its bit-by-bit descent, one bit at a time, so that the bit reader stands on the last byte
// used.
std::int64_t StreamBytesNeeded(std::string_view file) {
    // The steps follow the layout of the file: the header, then the node table from the bit
    // reader, then the coded text. Each needs the one before it, and all draw on this one source.
    CountingSource source(file);
    const data::ArticleHeader header = data::ReadArticleHeader(source);
    data::BitReader bits;
    bits.Start(source);
    data::DecodeTree tree;
    data::ReadNodeTable(bits, tree, header.lastNode);
    const data::CheckedTree checked = data::CheckTree(tree, header);
    data::BitwiseDescent descent(bits, checked);
    constexpr std::int64_t kBlock = 65536;
    std::vector<std::uint8_t> block(kBlock);
    // Decodes in blocks and throws the bytes away, since the position reached is all that matters:
    // a length of 150000 runs as 65536, 65536 and 18928. A length of 0 or less runs nothing.
    for (std::int64_t left = header.decodedLength; left > 0;) {
        const auto run = static_cast<std::size_t>(std::min(left, kBlock));
        descent.Run(std::span(block.data(), run));
        left -= static_cast<std::int64_t>(run);
    }
    // The last read's start plus the index within it, plus one to make a count: a read that began
    // 512 bytes after the header with byteIndex 9 gives 522.
    return source.AnyRead() ? source.LastReadStart() + bits.byteIndex + 1 : 0;
}

std::string AsTextProblem(FailureCode code) {
    if (code == FailureCode::InputPastEndOfFile)
        return "the reader finds no line in it (it is empty, or its first byte is 26, Ctrl-Z)";
    if (code == FailureCode::OutOfStringSpace) {
        return "it is larger than the reader's page store, " +
               std::to_string(data::kPageStoreBudgetBytes) + " bytes";
    }
    return "the reader cannot read it";
}

std::string DecodingProblem(FailureCode code) {
    if (code == FailureCode::InputPastEndOfFile) {
        return "its decoded text holds no line (its length is 0 or less, or it starts with byte "
               "26, Ctrl-Z)";
    }
    if (code == FailureCode::OutOfStringSpace)
        return OverTheBudget();
    if (code == FailureCode::UnprintableError)
        return "its code tree is malformed";
    return "the reader cannot decode it";
}

}  // namespace

ArticleReading ReadAsTheReaderDoes(std::string_view name) {
    ArticleReading reading;
    pc::DosFiles files;
    try {
        data::ReadArticleAsText(files, name, reading.pages);
    } catch (const Failure& failure) {
        reading.failure = failure.Code();
        return reading;
    }
    // Set between the two try blocks, so a failure from here on is worded by DecodingProblem and
    // not by AsTextProblem.
    reading.stage = ArticleReading::Stage::Decoding;
    try {
        data::ArticleDecoder decoder;
        reading.lineCount = data::DecodeArticle(decoder, files, name, reading.pages, nullptr);
    } catch (const Failure& failure) {
        reading.failure = failure.Code();
        return reading;
    }
    // Both passes were handed the same page store; the count that holds is the decoder's.
    reading.pages.KeepFirst(reading.lineCount);
    const ReaderFile file(name);
    // A file shorter than the header counts as 0 bytes of stream, not as a negative number.
    const std::int64_t available = std::max<std::int64_t>(
        static_cast<std::int64_t>(file.Bytes().size()) - data::kArticleHeaderSize, 0);
    // A need of 1200 bytes with 1190 there gives 10; bytes left over give 0. This second decoding
    // has no try block of its own and runs after the first has gone through.
    reading.bytesPastTheEnd =
        std::max<std::int64_t>(StreamBytesNeeded(file.Bytes()) - available, 0);
    return reading;
}

ArticleReading ReadBytesAsTheReaderDoes(std::string_view bytes) {
    const char* directory = std::getenv("TMPDIR");
    std::string name = directory != nullptr && *directory != '\0' ? directory : "/tmp";
    name += "/murkvale-kit-XXXXXX";
    // mkstemp writes the real name over the X's in place, so `name` holds it from here on.
    const int descriptor = mkstemp(name.data());
    if (descriptor < 0)
        throw KitError({name}, std::string("cannot be written: ") + std::strerror(errno));
    // Removes the file on every way out, a throw included. The return value is worked out before
    // this destructor runs, so the file is still there while it is read.
    struct Removed {
        ~Removed() { unlink(path.c_str()); }
        const std::string& path;
    } removed{name};
    const bool written =
        write(descriptor, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    // Saved before close, which may set errno itself.
    const int error = errno;
    close(descriptor);
    if (!written)
        throw KitError({name}, std::string("cannot be written: ") + std::strerror(error));
    return ReadAsTheReaderDoes(name);
}

// Meant for a reading that failed; one without a failure would be worded as UnprintableError.
std::string ReadingProblem(const ArticleReading& reading) {
    const FailureCode code = reading.failure.value_or(FailureCode::UnprintableError);
    return (reading.stage == ArticleReading::Stage::AsText ? AsTextProblem(code)
                                                           : DecodingProblem(code)) +
           ": the reader fails with " + FailureQuote(code) + " when it opens the entry";
}

// One byte past the end is let pass; two or more count as short.
bool RunsShort(const ArticleReading& reading) {
    return reading.bytesPastTheEnd > 1;
}

// Makes sense after RunsShort has said yes, since it states the overrun as a fact whatever the
// number is.
std::string ShortProblem(const ArticleReading& reading) {
    return "its text runs on past the end of the file: the reader decodes " +
           std::to_string(reading.bytesPastTheEnd) +
           " bytes of zeros there and shows filler for the last of the text; is the file cut "
           "off?";
}

}  // namespace mkv::kit
