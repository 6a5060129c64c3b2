// murkvale-kit web, run as an author runs it, with a runtime of stand-in files beside a copy
// of the kit (the real runtime's part is the browser tests'); and the site's pages.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kit/web/runtime_files.h"
#include "kit/web/site_pages.h"
#include "kit_run.h"
#include "support/issue_fixture.h"
#include "support/temp_dir.h"

namespace mkv::testing {
namespace {

namespace fs = std::filesystem;

// An article whose text is "HI" and a line end.
const std::string kHiArticle(
    "\x04\x00\x00\x00\x06\x00\x00\x00\x60\x14\x03\x80\x90\x1A\x05\x81\x12\xC9\x6C\x2A\x1C\x80", 22);

// The kit copied into kit/ of the test's directory, with a stand-in runtime in kit/web/.
std::string KitWithRuntime(const TempDir& dir, bool withRuntime = true) {
    fs::create_directories(dir.Path() / "kit");
    const fs::path kit = dir.Path() / "kit" / "murkvale-kit";
    fs::copy_file(MKV_KIT, kit);
    if (withRuntime) {
        for (const std::string_view file : kit::kRuntimeFiles)
            dir.Write(fs::path("kit") / "web" / file, "runtime " + std::string(file));
    }
    return kit.string();
}

int RunCopy(const std::string& kit, const std::string& arguments) {
    const int status = std::system((kit + " " + arguments + " 2>stderr.txt").c_str());
    // A kit that is killed by a signal gives -1, which is none of the statuses the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Two articles, one in a folder and named in another case than on the disk; an entry that
// opens the first again, a command and a separator.
void WriteIssue(const TempDir& dir) {
    fs::create_directories(dir.Path() / "issue" / "arts");
    const fs::path previous = fs::current_path();
    fs::current_path(dir.Path() / "issue");
    // The entry "One again" spells the first article's name in capitals, so finding that both are
    // one file takes a comparison that ignores case. The separator and the command name no file
    // and must add nothing to the site.
    WriteCatalogue(dir,
                   {{{{"One & only", "editor.art"},
                      {"--", "--"},
                      {"Two", "ARTS\\ONE.ART"},
                      {"One again", "EDITOR.ART"},
                      {"Quit", "**QUIT"}},
                     {},
                     {},
                     {}}},
                   "Issue \"7\"");
    WriteStandardMap(dir);
    // The tests give the kit relative paths such as issue and site, so the current directory must
    // be the old one again before they run it.
    fs::current_path(previous);
    // The catalogue and the map were written at the top of the test's directory, so they are moved
    // to where the kit looks for an issue's files.
    fs::rename(dir.Path() / "MURKVALE.STR", dir.Path() / "issue" / "MURKVALE.STR");
    fs::rename(dir.Path() / "MURKVALE.MAP", dir.Path() / "issue" / "MURKVALE.MAP");
    dir.Write("issue/EDITOR.ART", kHiArticle);
    dir.Write("issue/arts/one.art", kHiArticle);
    // No entry of the catalogue names this file, so it must not reach the site.
    dir.Write("issue/NOTES.TXT", "not the reader's");
}

TEST(KitWeb, WritesTheSiteTheReaderNeeds) {
    TempDir dir;
    const std::string kit = KitWithRuntime(dir);
    WriteIssue(dir);
    ASSERT_EQ(RunCopy(kit, "web issue site"), 0) << KitErrors();
    EXPECT_EQ(KitErrors(), "");
    for (const std::string_view file : kit::kRuntimeFiles)
        EXPECT_EQ(Contents(fs::path("site") / file), "runtime " + std::string(file));
    // The files the reader opens, by the names they have on the disk; nothing else.
    EXPECT_EQ(Contents("site/issue/EDITOR.ART"), kHiArticle);
    // The catalogue says ARTS\ONE.ART, but the copy keeps the folder and the case found on the
    // disk.
    EXPECT_EQ(Contents("site/issue/arts/one.art"), kHiArticle);
    EXPECT_EQ(Contents("site/issue/MURKVALE.STR"), Contents("issue/MURKVALE.STR"));
    EXPECT_FALSE(fs::exists("site/issue/NOTES.TXT"));
    // The files stand in a fixed order: catalogue, map, then the articles in the order of their
    // entries. EDITOR.ART is listed once though two entries open it, and the title of the first
    // entry counts. The quotes in the title are escaped for JSON, but the & stays as it is; only
    // the HTML pages escape it.
    EXPECT_EQ(
        Contents("site/issue.json"),
        "{\n"
        "  \"title\": \"Issue \\\"7\\\"\",\n"
        "  \"files\": [\n"
        "    \"MURKVALE.STR\",\n"
        "    \"MURKVALE.MAP\",\n"
        "    \"EDITOR.ART\",\n"
        "    \"arts/one.art\"\n"
        "  ],\n"
        "  \"articles\": {\n"
        "    \"EDITOR.ART\": {\"title\": \"One & only\", \"text\": \"text/EDITOR.ART.html\"},\n"
        "    \"arts/one.art\": {\"title\": \"Two\", \"text\": \"text/arts/one.art.html\"}\n"
        "  }\n"
        "}\n");
    // The link back to the reader depends on how deep the page lies: text/EDITOR.ART.html is one
    // folder below the site and needs ../, while text/arts/one.art.html is two below and needs
    // ../../.
    const std::string one = Contents("site/text/EDITOR.ART.html");
    EXPECT_NE(one.find("<h1>One &amp; only</h1>\n<pre>HI\n</pre>"), std::string::npos) << one;
    EXPECT_NE(one.find("<a href=\"../\">Read it in the reader</a>"), std::string::npos) << one;
    const std::string two = Contents("site/text/arts/one.art.html");
    EXPECT_NE(two.find("<a href=\"../../\">Read it in the reader</a>"), std::string::npos) << two;
    const std::string contents = Contents("site/text/index.html");
    // These links are relative to the text folder that holds the index, so they lack the text/
    // that issue.json puts in front.
    EXPECT_NE(contents.find("<li><a href=\"EDITOR.ART.html\">One &amp; only</a></li>\n"
                            "<li><a href=\"arts/one.art.html\">Two</a></li>"),
              std::string::npos)
        << contents;

    // Made again over itself, the site is the same.
    const std::string before = Contents("site/issue.json");
    // Status 0 here also shows that a site directory that already exists is not refused.
    ASSERT_EQ(RunCopy(kit, "web issue site"), 0) << KitErrors();
    EXPECT_EQ(Contents("site/issue.json"), before);
}

TEST(KitWeb, WarnsOfArticlesTheReaderCannotOpen) {
    TempDir dir;
    const std::string kit = KitWithRuntime(dir);
    WriteIssue(dir);
    fs::remove(dir.Path() / "issue" / "arts" / "one.art");
    // The first eight bytes are those of kHiArticle, followed by a single byte in place of the
    // rest. The length 9 must be given, because a plain C string would end at the first zero.
    dir.Write("issue/EDITOR.ART", std::string("\x04\x00\x00\x00\x06\x00\x00\x00\xFF", 9));
    // Broken and missing articles are warnings only: the site is still made and the status stays
    // 0.
    ASSERT_EQ(RunCopy(kit, "web issue site"), 0) << KitErrors();
    // The whole output is compared, so there is one warning for each article and none for "One
    // again", which opens the broken one a second time. The names are spelt as in the catalogue,
    // not as on the disk.
    EXPECT_EQ(KitErrors(),
              "issue/MURKVALE.STR: warning: the entry \"One & only\" opens editor.art, and the "
              "reader ends there with \"Unprintable error\"\n"
              "issue/MURKVALE.STR: warning: the entry \"Two\" opens ARTS\\ONE.ART, and the reader "
              "ends there with \"File not found\"\n");
    // The reader in the page meets the broken article as on a disk; the missing one is missing.
    EXPECT_TRUE(fs::exists("site/issue/EDITOR.ART"));
    // No text can be taken from the broken article, so it gets no page although its file is
    // copied.
    EXPECT_FALSE(fs::exists("site/text/EDITOR.ART.html"));
    EXPECT_FALSE(fs::exists("site/issue/arts/one.art"));
}

// Status 1 stands for a runtime or an issue that cannot be used, and 2 for a command line that is
// wrong in itself. The last case adds a slash to the output name, so comparing the two names as
// plain text would not find that they are one directory.
TEST(KitWeb, RefusesWhatItCannotMakeASiteOf) {
    const struct {
        const char* name;
        const char* arguments;
        bool runtime;
        int status;
        const char* message;
    } cases[] = {
        {"no runtime", "web issue site", false, 1,
         "murkvale-kit web: error: the browser runtime is not built"},
        {"no issue", "web nowhere site", true, 1, "nowhere: error: cannot be read"},
        {"no map", "web issue site", true, 1,
         "MURKVALE.MAP: error: the reader cannot open it (it ends with \"File not found\")"},
        {"one operand", "web issue", true, 2, "murkvale-kit web: error: too few arguments"},
        {"the issue itself", "web issue issue/", true, 2, "is the issue's own directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string kit = KitWithRuntime(dir, c.runtime);
        WriteIssue(dir);
        fs::remove(dir.Path() / "issue" / "MURKVALE.MAP");
        // In the other cases a map file is put back, filled with the catalogue's bytes, so that a
        // missing map is not what stops them.
        if (std::string(c.name) != "no map")
            dir.Write("issue/MURKVALE.MAP", Contents("issue/MURKVALE.STR"));
        EXPECT_EQ(RunCopy(kit, c.arguments), c.status);
        EXPECT_NE(KitErrors().find(c.message), std::string::npos) << KitErrors();
        // A refusal must come before anything is written, so that no half-made site is left.
        EXPECT_FALSE(fs::exists("site"));
    }
}

TEST(KitWeb, HelpGivesAnExample) {
    TempDir dir;
    // The shell redirection is part of the arguments, so the test also requires the help to go to
    // standard output.
    ASSERT_EQ(RunKit("web --help > help.txt"), 0);
    EXPECT_NE(Contents("help.txt").find("murkvale-kit web build/release/issue site"),
              std::string::npos);
}

TEST(KitWebPages, EscapedForHtmlJsonAndUrls) {
    EXPECT_EQ(kit::HtmlEscaped("a<b>&\"c\""), "a&lt;b&gt;&amp;&quot;c&quot;");
    EXPECT_EQ(kit::JsonString("say \"hi\"\\\n\x01\u00E9"),
              "\"say \\\"hi\\\"\\\\\\u000A\\u0001\u00E9\"");
    // The slash stays because it parts the folders, but # and ? must be escaped: a browser would
    // take what follows them as a fragment or a query.
    EXPECT_EQ(kit::UrlPath("arts/one two#?.ART"), "arts/one%20two%23%3F.ART");
    // Each byte of the UTF-8 spelling is escaped by itself, so one accented letter becomes two
    // escapes.
    EXPECT_EQ(kit::UrlPath("\u00E9t\u00E9.art"), "%C3%A9t%C3%A9.art");
    // The ending .html is added to the whole name, so two articles that differ only in their
    // extension get separate pages.
    EXPECT_EQ(kit::ArticleTextUrl("arts/one.art"), "text/arts/one.art.html");
}

TEST(KitWebRuntime, FoundBesideTheKitOrWhereItIsInstalled) {
    TempDir dir;
    // The argument is the directory of the executable: the first place lies inside it, the second
    // in share next to it.
    const auto places = kit::RuntimePlaces(dir.Path() / "bin");
    ASSERT_EQ(places.size(), 2U);
    EXPECT_EQ(places[0], dir.Path() / "bin" / "web");
    EXPECT_EQ(places[1], dir.Path() / "share" / "murkvale" / "web");
    EXPECT_EQ(kit::FindRuntime(places), std::nullopt);
    // An install's whole runtime, then a build tree's that lacks a file: the whole one counts.
    for (const std::string_view file : kit::kRuntimeFiles)
        dir.Write(fs::path("share/murkvale/web") / file, "x");
    // The first place now has every file but one, so FindRuntime must check the files themselves
    // and not just that the directory exists.
    for (const std::string_view file : kit::kRuntimeFiles) {
        if (file != "murkvale.wasm")
            dir.Write(fs::path("bin/web") / file, "x");
    }
    EXPECT_EQ(kit::FindRuntime(places), places[1]);
    dir.Write("bin/web/murkvale.wasm", "x");
    // Once both places are whole, the order of the list decides and the one beside the kit wins.
    EXPECT_EQ(kit::FindRuntime(places), places[0]);
}

}  // namespace
}  // namespace mkv::testing
