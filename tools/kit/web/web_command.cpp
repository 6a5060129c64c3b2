// murkvale-kit web: an issue as a folder of static files that any web server can serve, with
// the reader itself in the page. It copies and writes; the runtime comes from the build.

#include <filesystem>
#include <system_error>

#include "kit/common/files.h"
#include "kit/common/kit_error.h"
#include "kit/web/issue_site.h"
#include "kit/web/runtime_files.h"
#include "kit/web/site_pages.h"
#include "kit/web/web_commands.h"

namespace mkv::kit {

namespace {

namespace fs = std::filesystem;

fs::path Runtime() {
    const auto places = RuntimePlaces(KitDirectory());
    // Only a place with all the runtime files counts. Otherwise the error names each place tried,
    // joined by " and ".
    if (const auto found = FindRuntime(places))
        return *found;
    std::string looked;
    for (const fs::path& place : places) looked += (looked.empty() ? "" : " and ") + place.string();
    throw KitError({}, "the browser runtime is not built (not in " + looked +
                           "); it is built with emscripten installed (scripts/deps.sh installs "
                           "it) by: cmake --preset release && cmake --build --preset release");
}

void WriteFile(const fs::path& target, std::string_view bytes) {
    std::error_code error;
    // The error code is tested and not the return value, which is also false when the directory
    // already exists.
    fs::create_directories(target.parent_path(), error);
    if (error)
        throw KitError({target.parent_path().string()}, "cannot be made: " + error.message());
    WriteOutput(target.string(), bytes);
}

// "../" for each folder between the text page and the site's top.
std::string ToTop(const std::string& articleFile) {
    // Starts with one step for text/ itself. "ART/FOO.TXT" has one slash and gives "../../", which
    // leads from text/ART/FOO.TXT.html to the top.
    std::string up = "../";
    for (const char c : articleFile) {
        if (c == '/')
            up += "../";
    }
    return up;
}

int Run(CommandLine& line) {
    const auto operands = line.Operands(2, 2);
    if (operands[0] == kStandardStream || operands[1] == kStandardStream)
        throw UsageError("an issue and a site are directories: - names neither");
    // Both paths are made absolute before the work moves into the issue's directory, where a
    // relative one would point elsewhere.
    const fs::path issue = fs::absolute(operands[0]);
    const fs::path site = fs::absolute(operands[1]);
    std::error_code error;
    // Compares the directories themselves, so another spelling or a link to the issue is caught
    // too. If the site doesn't exist yet, the call sets the error and returns false, and the run
    // goes on.
    if (fs::equivalent(issue, site, error))
        throw UsageError("the site " + operands[1] + " is the issue's own directory");
    // Looked up before anything is gathered or written, so a missing runtime leaves no half-made
    // site.
    const fs::path runtime = Runtime();

    IssueSite gathered;
    {
        // GatherIssue works in the current directory, so this scope covers that call alone. The
        // names it returns are relative to the issue and are joined to `issue` or `site` below.
        const InDirectory inIssue(issue.string());
        gathered = GatherIssue();
    }
    for (const Diagnostic& warning : gathered.warnings) {
        Diagnostic shown = warning;
        // The warning names its file relative to the issue; the directory is put in front as the
        // user typed it, so that the path holds from where the command was run.
        shown.place.file = (fs::path(operands[0]) / warning.place.file).string();
        PrintDiagnostic(shown, "murkvale-kit web");
    }

    for (const std::string_view file : kRuntimeFiles)
        WriteFile(site / file, ReadInput((runtime / file).string()));
    // Folders in the name are kept, and WriteFile makes them under issue/.
    for (const std::string& file : gathered.files)
        WriteFile(site / "issue" / file, ReadInput((issue / file).string()));
    for (const SiteArticle& article : gathered.articles) {
        // The file name on disk is the unescaped form of what ArticleTextUrl links to: "A
        // B.TXT.html" here, "A%20B.TXT.html" in the link. A change to the folder or the suffix has
        // to be made in both.
        WriteFile(site / "text" / (article.file + ".html"),
                  ArticlePage(article, gathered.banner, ToTop(article.file)));
    }
    WriteFile(site / "text" / "index.html", ContentsPage(gathered));
    // Last, so that a page finds the issue's files once it finds the list of them.
    WriteFile(site / "issue.json", IssueJson(gathered));
    // Warnings alone don't change the exit code, since the site is written in full all the same.
    return kExitDone;
}

}  // namespace

KitCommand WebCommand() {
    return {"web",
            "ISSUE_DIR SITE_DIR",
            "write an issue as a static web site: the reader in the page, the issue's files, "
            "and each article's text",
            "ISSUE_DIR  the issue's directory, as the reader runs in it\n"
            "SITE_DIR   the site: index.html, the reader (murkvale.js, murkvale.wasm), issue/\n"
            "           with the files the reader opens, text/ with a page for each article;\n"
            "           made if missing, its files replaced\n"
            "Serve SITE_DIR with any web server; a browser opens its index.html.",
            "murkvale-kit web build/release/issue site\n"
            "python3 -m http.server -b 127.0.0.1 -d site 8000",
            Run};
}

}  // namespace mkv::kit
