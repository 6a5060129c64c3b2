// murkvale-kit init: the sources of a small issue, to start a new one from.

#include <cstdio>
#include <filesystem>

#include "kit/common/files.h"
#include "kit/common/kit_error.h"
#include "kit/issue/issue_commands.h"
#include "kit/issue/starter_issue.h"

namespace mkv::kit {

namespace {

namespace fs = std::filesystem;

// Refuses a directory with something in it before the first write, so existing work is not
// overwritten.
int Run(CommandLine& line) {
    const fs::path directory = line.Operands(1, 1)[0];
    std::error_code error;
    // A path that does not exist passes. One that exists but cannot be examined makes is_empty
    // return false, and so is refused as well.
    if (fs::exists(directory, error) && !fs::is_empty(directory, error)) {
        throw KitError({directory.string()},
                       "is not empty: init writes a new issue only into a new or empty directory");
    }
    // The paths are relative and may hold a folder, so each file's parent is made first. A
    // directory that is already there sets no error, which is why the error is tested and not the
    // return value.
    for (const auto& file : StarterIssue()) {
        const fs::path path = directory / file.path;
        fs::create_directories(path.parent_path(), error);
        if (error)
            throw KitError({path.parent_path().string()}, "cannot be made: " + error.message());
        WriteOutput(path.string(), file.text);
    }
    // The suggested output lies inside the source directory, but FindSources looks only at the
    // catalogue, the map and articles/, so a later build does not take it for a source.
    const std::string built = (directory / "built").string();
    const std::string next = "murkvale-kit init: wrote a small issue in " + directory.string() +
                             "; build it and read it with\n  murkvale-kit build " +
                             directory.string() + " " + built + "\n  cd " + built +
                             " && murkvale\n";
    std::fputs(next.c_str(), stdout);
    return kExitDone;
}

}  // namespace

KitCommand InitCommand() {
    return {"init",
            "DIR",
            "write the sources of a small issue to start from",
            "DIR   a new or empty directory; it gets catalogue.txt, articles/welcome.txt,\n"
            "      articles/making.txt and map.art (the menu picture with its hot-spots)",
            "murkvale-kit init myissue\n"
            "murkvale-kit build myissue myissue/built",
            Run};
}

}  // namespace mkv::kit
