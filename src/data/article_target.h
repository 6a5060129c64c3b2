#pragma once
// An entry's target names one of the issue's own files: a name inside the directory,
// subfolders allowed. A name that could reach outside it is refused before anything is
// opened, as "Bad file name".

#include <string_view>

namespace mkv::data {

// Fails for an absolute name, a drive letter or a parent reference.
void CheckArticleTarget(std::string_view target);

}  // namespace mkv::data
