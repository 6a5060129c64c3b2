#pragma once
// What `web` writes besides the copied files: issue.json, which tells the page the issue's
// files and articles, and a page of text for each article with a contents page over them.
// Pure: strings in, strings out.

#include <string>
#include <string_view>

#include "kit/web/issue_site.h"

namespace mkv::kit {

// Where an article's text page lies in the site, as a URL relative to its top.
std::string ArticleTextUrl(std::string_view articleFile);
// A site path as a relative URL: each byte outside the unreserved ones percent-encoded,
// the folders' slashes kept.
std::string UrlPath(std::string_view path);

std::string HtmlEscaped(std::string_view text);
// A JSON string, quotes included.
std::string JsonString(std::string_view text);

// {"title": ..., "files": [...], "articles": {FILE: {"title": ..., "text": URL}}}
std::string IssueJson(const IssueSite& site);
// An article's text as a page of its own; `toTop` leads back to the site's top ("../").
std::string ArticlePage(const SiteArticle& article, std::string_view banner,
                        std::string_view toTop);
// The articles' titles, each a link to its text page (text/index.html).
std::string ContentsPage(const IssueSite& site);

}  // namespace mkv::kit
