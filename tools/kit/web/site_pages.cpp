/*
 * Builds the site's generated files as strings: the JSON list of the issue, a page for each
 * article and the contents page over them. The page builders share PageHead and escape titles and
 * text with HtmlEscaped, while IssueJson passes its strings through JsonString. Links to the text
 * pages come from ArticleTextUrl, so the JSON and the contents page agree on where an article
 * lies.
 */
#include "kit/web/site_pages.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace mkv::kit {

namespace {

// Made only of characters UrlPath keeps, so an article's URL still starts with these same 5 bytes;
// ContentsPage relies on that when it cuts them off.
constexpr std::string_view kTextFolder = "text/";

// Plain ranges instead of isalnum, which depends on the locale and isn't defined for negative char
// values.
bool Unreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// The page style of the texts: the reader's colours, its text in the browser's fixed font.
constexpr std::string_view kTextStyle =
    "body { margin: 0 auto; max-width: 48em; padding: 1em; background: #000; color: #aaa; "
    "font: 15px/1.4 sans-serif; }\n"
    "pre { font: 16px/1.3 monospace; white-space: pre-wrap; color: #aaa; }\n"
    "h1 { font-size: 1.2em; color: #fff; }\n"
    "a { color: #55ffff; }\n";

// Takes the title unescaped and leaves the body open: the caller adds the content and closes body
// and html.
std::string PageHead(std::string_view title) {
    std::string page = "<!doctype html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    page += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    page += "<title>" + HtmlEscaped(title) + "</title>\n<style>\n";
    page += kTextStyle;
    page += "</style>\n</head>\n<body>\n";
    return page;
}

}  // namespace

std::string ArticleTextUrl(std::string_view articleFile) {
    // "ART/A B.TXT" gives "text/ART/A%20B.TXT.html".
    return UrlPath(std::string(kTextFolder) + std::string(articleFile) + ".html");
}

std::string UrlPath(std::string_view path) {
    std::string url;
    for (const char c : path) {
        if (Unreserved(c) || c == '/') {
            url += c;
        } else {
            // Room for the percent sign, two hex digits and the closing NUL. The cast to an
            // unsigned byte keeps a signed char from being sign-extended: 0xC3 must give %C3, not
            // %FFFFFFC3.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X",
                          static_cast<unsigned>(static_cast<std::uint8_t>(c)));
            url += escaped;
        }
    }
    return url;
}

std::string HtmlEscaped(std::string_view text) {
    std::string out;
    // Each input character is looked at once, so the ampersands of the entities added here aren't
    // escaped again. The apostrophe passes unchanged, so an attribute that holds this text needs
    // double quotes.
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
                break;
        }
    }
    return out;
}

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(byte));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string IssueJson(const IssueSite& site) {
    std::string json = "{\n  \"title\": " + JsonString(site.banner) + ",\n  \"files\": [";
    // The separator goes before each item, so no comma trails the last one and an empty list still
    // closes properly.
    for (std::size_t i = 0; i < site.files.size(); ++i)
        json += (i == 0 ? "\n    " : ",\n    ") + JsonString(site.files[i]);
    json += "\n  ],\n  \"articles\": {";
    for (std::size_t i = 0; i < site.articles.size(); ++i) {
        const SiteArticle& article = site.articles[i];
        // The key is the same unescaped host name that stands in "files", while "text" holds the
        // percent-encoded URL.
        json += (i == 0 ? "\n    " : ",\n    ") + JsonString(article.file) +
                ": {\"title\": " + JsonString(article.title) +
                ", \"text\": " + JsonString(ArticleTextUrl(article.file)) + "}";
    }
    return json + "\n  }\n}\n";
}

std::string ArticlePage(const SiteArticle& article, std::string_view banner,
                        std::string_view toTop) {
    std::string page = PageHead(article.title + " - " + std::string(banner));
    // `toTop` goes into the links unescaped, so it has to be a plain chain of "../".
    page += "<p><a href=\"" + std::string(toTop) +
            "\">Read it in the reader</a> &middot; <a href=\"" + std::string(toTop) +
            "text/\">All the articles</a></p>\n";
    page += "<h1>" + HtmlEscaped(article.title) + "</h1>\n<pre>" + HtmlEscaped(article.text) +
            "</pre>\n</body>\n</html>\n";
    return page;
}

std::string ContentsPage(const IssueSite& site) {
    std::string page = PageHead(site.banner);
    page += "<p><a href=\"../\">Read it in the reader</a></p>\n";
    page += "<h1>" + HtmlEscaped(site.banner) + "</h1>\n<ul>\n";
    for (const SiteArticle& article : site.articles) {
        // The contents page stands in text/ itself.
        const std::string url = ArticleTextUrl(article.file).substr(kTextFolder.size());
        // The URL needs no HTML escaping: percent-encoding leaves no quote, ampersand or angle
        // bracket in it.
        page += "<li><a href=\"" + url + "\">" + HtmlEscaped(article.title) + "</a></li>\n";
    }
    return page + "</ul>\n</body>\n</html>\n";
}

}  // namespace mkv::kit
