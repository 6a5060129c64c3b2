#pragma once
// An article made from its UTF-8 text, as pack and build make it.

#include <string>
#include <string_view>

namespace mkv::kit {

// The text as the article holds it: code page 437 with CR LF. A KitError names `fileName`
// for a text that does not convert, an empty one and one of 2^31 bytes or more.
std::string ArticleDosText(std::string_view utf8, const std::string& fileName);

// The article file for a DOS text. A Ctrl-Z goes at its end when its length would put one at
// the start of the file, where the reader's first pass would find no line; the reader stops
// there anyway, so it shows the same text.
std::string PackedArticle(std::string dosText);

}  // namespace mkv::kit
