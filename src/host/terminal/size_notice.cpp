/*
 * Composes the notice as one sentence, then wraps it greedily, a word at a time; lengths are
 * counted in bytes, which equal characters because the text is plain ASCII.
 */
#include "host/terminal/size_notice.h"

#include <string_view>

#include "pc/text_cell.h"

namespace mkv::host {

std::string SizeNotice(int columns, int rows, int width) {
    const std::string text = "MURKVALE needs a terminal of " + std::to_string(pc::kScreenColumns) +
                             " x " + std::to_string(pc::kScreenRows) + "; this one is " +
                             std::to_string(columns) + " x " + std::to_string(rows) +
                             ". Enlarge it, or press Esc to quit.";
    std::string out;
    std::size_t lineLength = 0;
    std::string_view rest = text;
    while (!rest.empty()) {
        const auto end = rest.find(' ');
        const std::string_view word = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        // The 1 is the joining space. At width 20, "MURKVALE needs a" is 16 long and "terminal"
        // would make it 16 + 1 + 8 = 25, so that word starts a new line.
        if (lineLength > 0 && lineLength + 1 + word.size() > static_cast<std::size_t>(width)) {
            out += '\n';
            lineLength = 0;
        } else if (lineLength > 0) {
            out += ' ';
            ++lineLength;
        }
        out += word;
        lineLength += word.size();
    }
    return out;
}

}  // namespace mkv::host
