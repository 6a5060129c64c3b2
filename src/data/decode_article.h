#pragma once
// Opening an article's text: the file decoded into a private scratch file, read back as text
// lines into the page store. The scratch file is unnamed in the system's temporary directory,
// so an issue directory that is read-only, a second reader beside this one or a link planted
// under some name there cannot touch it; it is gone on every way out.

#include <cstdint>
#include <string_view>

#include "data/article_decoder.h"
#include "data/page_store.h"
#include "pc/dos_files.h"

namespace mkv::data {

// Lines 1 to the result hold the article; later lines are left as they were. An article
// whose text would not fit the page store fails with "Out of string space" before any work.
std::int32_t DecodeArticle(ArticleDecoder& decoder, pc::DosFiles& files, std::string_view target,
                           PageStore& pages, DecodeProgress* progress);

}  // namespace mkv::data
