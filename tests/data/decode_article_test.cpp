/*
 * Packs texts with EncodeArticle, writes them to a temporary directory, decodes them into a
 * PageStore through DecodeArticle, and checks the lines, the failure code and what is left open or
 * on disk. DecodeIn is the common path and gives back either a line count or a failure code. The
 * DecodeArticle tests cover the line rules and the size limits. The ScratchFile tests point TMPDIR
 * at a directory of their own, which lets them see whether temporary files stay behind.
 */
#include "data/decode_article.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "kit/text/article_encoder.h"
#include "pc/failure.h"
#include "support/memory_streams.h"
#include "support/temp_dir.h"

namespace mkv::data {
namespace {

using kit::EncodeArticle;
using mkv::testing::Bytes;
using mkv::testing::TempDir;
namespace fs = std::filesystem;

// The packed bytes go into a string because that is what the cases hold, and because one test
// overwrites the start of the header with replace.
std::string ArticleFor(std::string_view text) {
    const auto file = EncodeArticle(Bytes(text));
    return {file.begin(), file.end()};
}

// The count is the caller's, so it may reach past the article's end to show what the store holds
// there.
std::vector<std::string> Lines(const PageStore& pages, std::int32_t count) {
    std::vector<std::string> lines;
    for (std::int32_t line = 1; line <= count; ++line) lines.emplace_back(pages.Line(line));
    return lines;
}

// The scratch files go to a directory of the test's own, so that what is left there shows.
class ScratchDir {
  public:
    ScratchDir() {
        // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string.
        std::string pattern = (fs::temp_directory_path() / "mkv-scratch-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
        // The old value is copied before setenv, which may invalidate the pointer from getenv. If
        // there was none, previous_ stays empty and the destructor removes the variable instead of
        // setting it to an empty text.
        if (const char* previous = std::getenv("TMPDIR"))
            previous_ = previous;
        // From here on temp_directory_path() answers with this directory for the whole process,
        // until the destructor puts the old value back.
        setenv("TMPDIR", path_.c_str(), 1);
    }
    ~ScratchDir() {
        if (previous_)
            setenv("TMPDIR", previous_->c_str(), 1);
        else
            unsetenv("TMPDIR");
        fs::remove_all(path_);
    }
    // A copy would restore the variable and delete the directory a second time.
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    bool Empty() const { return fs::is_empty(path_); }

  private:
    fs::path path_;
    std::optional<std::string> previous_;
};

// Either failure is set and lineCount is still 0, or failure is empty and lineCount is what
// DecodeArticle returned.
struct Decoded {
    std::int32_t lineCount = 0;
    std::optional<FailureCode> failure;
};

Decoded DecodeIn(pc::DosFiles& files, std::string_view name, PageStore& pages,
                 DecodeProgress* progress = nullptr) {
    // Each call gets a new decoder, so nothing carries over from an earlier article, least of all
    // from one that failed.
    ArticleDecoder decoder;
    Decoded decoded;
    try {
        decoded.lineCount = DecodeArticle(decoder, files, name, pages, progress);
    } catch (const Failure& failure) {
        decoded.failure = failure.Code();
    }
    return decoded;
}

TEST(DecodeArticle, WorkedExampleIsOneLineHi) {
    TempDir dir;
    // The length is given because the bytes include zeros; without it the string would end at the
    // first of them, after one byte.
    dir.Write("HI.TXT",
              std::string("\x04\x00\x00\x00\x06\x00\x00\x00\x60\x14\x03\x80\x90\x1A\x05\x81"
                          "\x12\xC9\x6C\x2A\x1C\x80",
                          22));
    pc::DosFiles files;
    PageStore pages;
    // The file was written as HI.TXT, so this also checks that the case of a name does not matter.
    const Decoded decoded = DecodeIn(files, "hi.txt", pages);
    EXPECT_FALSE(decoded.failure);
    EXPECT_EQ(decoded.lineCount, 1);
    EXPECT_EQ(pages.Line(1), "HI");
    EXPECT_EQ(files.OpenCount(), 0u);
}

TEST(DecodeArticle, ReloadReadsTheTextByTheLineRules) {
    using namespace std::string_literals;
    struct Case {
        std::string text;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"one\r\ntwo", {"one", "two"}},  // the last line without CR
        {"\r\n", {""}},
        {"a\nb\r\nc\r\n", {"a\nb", "c"}},                // a lone LF stays in the line
        {"a\n\rb\r\n", {"a\n\rb"}},                      // and so does a CR right after it
        {"one\rtwo\r\n", {"one", "two"}},                // a lone CR ends a line
        {"n\0u\0l\r\n"s, {"nul"}},                       // bytes 0 vanish
        {"one\r\ntw\x1Ao\r\nthree\r\n", {"one", "tw"}},  // Ctrl-Z ends the text
    };
    TempDir dir;
    pc::DosFiles files;
    for (const auto& c : cases) {
        // PrintToString shows control characters as escapes, which keeps the trace readable.
        SCOPED_TRACE(::testing::PrintToString(c.text));
        dir.Write("ART", ArticleFor(c.text));
        PageStore pages;
        const Decoded decoded = DecodeIn(files, "ART", pages);
        ASSERT_FALSE(decoded.failure);
        EXPECT_EQ(Lines(pages, decoded.lineCount), c.want);
    }
}

TEST(DecodeArticle, NoLineToReadFails) {
    struct Case {
        std::string_view name;
        std::string file;
        FailureCode want;
    };
    // The Ctrl-Z literal is split because the a and f of "after" are hex digits and would be taken
    // into the escape. The last case has not even a header, yet fails with the same code as a
    // header that announces no text.
    const Case cases[] = {
        {"decodedLength 0", ArticleFor(""), FailureCode::InputPastEndOfFile},
        {"text starting with Ctrl-Z",
         ArticleFor("\x1A"
                    "after\r\n"),
         FailureCode::InputPastEndOfFile},
        {"empty file", "", FailureCode::InputPastEndOfFile},
    };
    TempDir dir;
    pc::DosFiles files;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dir.Write("ART", c.file);
        PageStore pages;
        EXPECT_EQ(DecodeIn(files, "ART", pages).failure, c.want);
        EXPECT_EQ(files.OpenCount(), 0u);
    }
    PageStore pages;
    EXPECT_EQ(DecodeIn(files, "MISSING", pages).failure, FailureCode::FileNotFound);
}

TEST(DecodeArticle, LinesAfterTheArticleAreLeftAlone) {
    TempDir dir;
    dir.Write("ART", ArticleFor("new 1\r\nnew 2\r\n"));
    pc::DosFiles files;
    PageStore pages;
    for (std::int32_t line = 1; line <= 4; ++line) pages.Store(line, "old");
    EXPECT_EQ(DecodeIn(files, "ART", pages).lineCount, 2);
    EXPECT_EQ(Lines(pages, 4), (std::vector<std::string>{"new 1", "new 2", "old", "old"}));
}

// Past 2000 lines, and a file and a text far larger than any one read or write of them.
TEST(DecodeArticle, LongArticlesAreKeptWholeLineForLine) {
    std::string text;
    std::vector<std::string> want;
    for (int line = 1; line <= 30000; ++line) {
        want.push_back(
            "line " + std::to_string(line) +
            std::string(static_cast<std::size_t>(line % 50), static_cast<char>('a' + line % 26)));
        text += want.back() + "\r\n";
    }
    TempDir dir;
    dir.Write("ART", ArticleFor(text));
    // Guards the test's own premise: if the packed file came out smaller, the test would no longer
    // cover what it is meant to. The bare name works because the test's directory is the current
    // one.
    ASSERT_GT(fs::file_size("ART"), 256u * 1024);
    pc::DosFiles files;
    PageStore pages;
    const Decoded decoded = DecodeIn(files, "ART", pages);
    ASSERT_FALSE(decoded.failure);
    EXPECT_EQ(Lines(pages, decoded.lineCount), want);
}

TEST(DecodeArticle, TextPastTheBudgetIsOutOfStringSpace) {
    TempDir dir;
    // A header announcing 2 GiB: refused before a single byte is decoded.
    dir.Write("HUGE", ArticleFor("x").replace(0, 4, "\xFF\xFF\xFF\x7F"));
    // Few bytes, but each line costs its share: 700000 empty lines are over the budget.
    dir.Write("LINES", ArticleFor(std::string(700000, '\r')));
    // Together with LINES this brackets the limit: 600000 empty lines fit, 700000 do not.
    dir.Write("FITS", ArticleFor(std::string(600000, '\r')));
    pc::DosFiles files;
    PageStore pages;
    EXPECT_EQ(DecodeIn(files, "HUGE", pages).failure, FailureCode::OutOfStringSpace);
    EXPECT_EQ(DecodeIn(files, "LINES", pages).failure, FailureCode::OutOfStringSpace);
    // A new store, so that lines kept from the failed decodes cannot count against the budget.
    PageStore fresh;
    EXPECT_EQ(DecodeIn(files, "FITS", fresh).lineCount, 600000);
    EXPECT_EQ(files.OpenCount(), 0u);
}

TEST(ScratchFile, ReadOnlyIssueDirectoryIsNeverWritten) {
    TempDir dir;
    ScratchDir scratch;  // after the test's own directory, which would go inside it
    dir.Write("ART", ArticleFor("read only\r\n"));
    // Read and search rights without the write right: ART can still be opened, but an ordinary
    // user cannot create a file beside it.
    fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    pc::DosFiles files;
    PageStore pages;
    const Decoded decoded = DecodeIn(files, "ART", pages);
    EXPECT_FALSE(decoded.failure);
    EXPECT_EQ(pages.Line(1), "read only");
    // Even where the rights would let it (tests may run as root), nothing is made here.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
    EXPECT_TRUE(scratch.Empty());
}

TEST(ScratchFile, PlantedLinkNamedTempIsNotFollowed) {
    TempDir dir;
    ScratchDir scratch;  // after the test's own directory, which would go inside it
    dir.Write("victim/precious.txt", "keep me");
    dir.Write("ART", ArticleFor("text\r\n"));
    // The link stands where a scratch file called TEMP would go if it were made beside the
    // article. Writing through it would replace the text in the other directory.
    fs::create_symlink(dir.Path() / "victim/precious.txt", dir.Path() / "TEMP");
    pc::DosFiles files;
    PageStore pages;
    EXPECT_FALSE(DecodeIn(files, "ART", pages).failure);
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "TEMP"));
    std::ifstream victim(dir.Path() / "victim/precious.txt");
    std::string kept;
    std::getline(victim, kept);
    EXPECT_EQ(kept, "keep me");
    // Reaching the end while reading the first line means that nothing, not even a line end, was
    // added after the text.
    EXPECT_TRUE(victim.eof());
}

// A reader that opens a second article while the first one is still being written out.
class SecondReader final : public DecodeProgress {
  public:
    explicit SecondReader(pc::DosFiles& files) : files_(files) {}
    void Update(std::int32_t, std::int32_t) override {
        // Only the first call starts the second decode; later calls find the result and return.
        // The inner decode gets no progress object, so it cannot come back here.
        if (!decoded)
            decoded = DecodeIn(files_, "SECOND", pages);
    }
    PageStore pages;
    std::optional<Decoded> decoded;

  private:
    // Held by reference, so the DosFiles must outlive this object.
    pc::DosFiles& files_;
};

TEST(ScratchFile, TwoReadersInOneDirectoryKeepTheirOwnText) {
    TempDir dir;
    ScratchDir scratch;  // after the test's own directory, which would go inside it
    std::string first, second;
    for (int line = 0; line < 3000; ++line) {
        first += "first " + std::to_string(line) + "\r\n";
        second += "second\r\n";
    }
    dir.Write("FIRST", ArticleFor(first));
    dir.Write("SECOND", ArticleFor(second));
    // One DosFiles for each reader, so the two share no open handles, only the directories.
    pc::DosFiles firstFiles;
    pc::DosFiles secondFiles;
    SecondReader other(secondFiles);
    PageStore pages;
    const Decoded decoded = DecodeIn(firstFiles, "FIRST", pages, &other);
    // Without this check a first decode that never called Update would leave the overlap untested.
    ASSERT_TRUE(other.decoded);
    EXPECT_EQ(decoded.lineCount, 3000);
    EXPECT_EQ(other.decoded.value_or(Decoded{}).lineCount, 3000);
    EXPECT_EQ(pages.Line(3000), "first 2999");
    EXPECT_EQ(other.pages.Line(1), "second");
    EXPECT_EQ(other.pages.Line(3000), "second");
}

TEST(ScratchFile, NothingIsLeftBehindOnAnyWayOut) {
    TempDir dir;
    ScratchDir scratch;  // after the test's own directory, which would go inside it
    dir.Write("GOOD", ArticleFor("fine\r\n"));
    dir.Write("EMPTY", ArticleFor(""));
    dir.Write("LINES", ArticleFor(std::string(700000, '\r')));
    pc::DosFiles files;
    // One name for each way out: success, a text with no line to read, and a store that runs over
    // its budget.
    for (const char* name : {"GOOD", "EMPTY", "LINES"}) {
        SCOPED_TRACE(name);
        PageStore pages;
        (void)DecodeIn(files, name, pages);
        EXPECT_EQ(files.OpenCount(), 0u);
        // Checked after each name, so a file left behind is blamed on the article that caused it.
        EXPECT_TRUE(scratch.Empty());
    }
}

}  // namespace
}  // namespace mkv::data
