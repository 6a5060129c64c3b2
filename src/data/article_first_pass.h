#pragma once
// The first pass of opening an article: its file read once as text, each line stored in the
// page store as it comes, before the file is decoded. The reader fails on a file with no
// line, and on a text past the page store's budget.

#include <cstdint>
#include <string_view>

#include "data/page_store.h"
#include "pc/dos_files.h"

namespace mkv::data {

// The number of lines read.
std::int32_t ReadArticleAsText(pc::DosFiles& files, std::string_view target, PageStore& pages);

}  // namespace mkv::data
