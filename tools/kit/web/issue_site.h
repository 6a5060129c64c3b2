#pragma once
// An issue as a page's reader needs it: the files the reader opens (the catalogue, the screen
// map and every article an entry names, each found by the DOS name rules as the reader finds
// it) and each article's text as the reader reads it. Read with the reader's own file
// services, catalogue reader and decoder, in the current directory: the issue's.

#include <string>
#include <vector>

#include "kit/common/diagnostic.h"

namespace mkv::kit {

struct SiteArticle {
    std::string file;   // its host name under the issue's directory, '/' between folders
    std::string title;  // the first entry's title that opens it, in UTF-8
    std::string text;   // UTF-8, LF line ends
};

struct IssueSite {
    std::string banner;                 // the catalogue's banner line, in UTF-8
    std::vector<std::string> files;     // host names under the issue's directory
    std::vector<SiteArticle> articles;  // in the catalogue's order, each file once
    std::vector<Diagnostic> warnings;   // what the reader will meet in the page
};

// Throws KitError when the reader could not start on the issue: no catalogue or screen map,
// or a catalogue it cannot read. An article the reader cannot open is a warning: the reader
// meets it as it would on a disk.
IssueSite GatherIssue();

}  // namespace mkv::kit
