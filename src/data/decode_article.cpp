/*
 * Decodes an article block by block into a scratch file, then reads that file back as lines into
 * the page store.
 */
#include "data/decode_article.h"

#include "data/dos_file_streams.h"
#include "data/text_file_reader.h"
#include "pc/dos_error.h"
#include "pc/failure.h"

namespace mkv::data {

namespace {

// The scratch file is read whole: in large blocks.
constexpr std::size_t kReloadBlockBytes = std::size_t{64} * 1024;

std::int32_t Reload(pc::DosFiles& files, pc::FileHandle scratch, PageStore& pages) {
    // Decoding left the file position at the end of the text, so reading has to start over.
    pc::OrFail(files.Rewind(scratch));
    TextFileReader text(files, scratch, kReloadBlockBytes);
    return pages.StoreLines(text);
}

}  // namespace

std::int32_t DecodeArticle(ArticleDecoder& decoder, pc::DosFiles& files, std::string_view target,
                           PageStore& pages, DecodeProgress* progress) {
    ScopedFile article(files, pc::OrFail(files.Open(target, pc::OpenMode::Read)));
    DosFileSource source(files, article.Handle());
    // Tested before the scratch file exists; the cost of each line is only counted later, in
    // StoreLines.
    if (decoder.Open(source).decodedLength > kPageStoreBudgetBytes) {
        Fail(FailureCode::OutOfStringSpace);
    }
    ScopedFile scratch(files, pc::OrFail(files.OpenScratch()));
    DosFileSink sink(files, scratch.Handle());
    decoder.Decode(sink, progress);
    // The sink may still hold the last bytes, which Reload would miss without this.
    sink.Flush();
    article.Close();
    const std::int32_t lineCount = Reload(files, scratch.Handle(), pages);
    scratch.Close();
    return lineCount;
}

}  // namespace mkv::data
