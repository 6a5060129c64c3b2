/*
 * Refuses a target by its spelling alone, without looking at the disk.
 */
#include "data/article_target.h"

#include "pc/failure.h"

namespace mkv::data {

void CheckArticleTarget(std::string_view target) {
    if (target.empty() || target.front() == '/' || target.front() == '\\' ||
        target.find(':') != std::string_view::npos) {
        Fail(FailureCode::BadFileName);
    }
    std::size_t start = 0;
    while (start <= target.size()) {
        std::size_t end = target.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = target.size();
        // Only a whole component counts: "a/../b" is refused, while "a..b" passes.
        if (target.substr(start, end - start) == "..")
            Fail(FailureCode::BadFileName);
        start = end + 1;
    }
}

}  // namespace mkv::data
