#include "data/article_first_pass.h"

#include "data/dos_file_streams.h"
#include "data/text_file_reader.h"
#include "pc/dos_error.h"
#include "pc/failure.h"

namespace mkv::data {

std::int32_t ReadArticleAsText(pc::DosFiles& files, std::string_view target, PageStore& pages) {
    ScopedFile file(files, pc::OrFail(files.Open(target, pc::OpenMode::Read)));
    // A text that could not fit fails before it is read: its lines hold at most its bytes.
    if (pc::OrFail(files.Size(file.Handle())) > kPageStoreBudgetBytes)
        Fail(FailureCode::OutOfStringSpace);
    TextFileReader reader(files, file.Handle());
    const std::int32_t lineCount = pages.StoreLines(reader);
    file.Close();
    return lineCount;
}

}  // namespace mkv::data
