/*
 * Walks an issue the way its reader would and gathers what a site needs from it. GatherIssue finds
 * the catalogue and the screen map, reads the catalogue, then goes through its entries and
 * collects the host file and decoded text of those that open an article. One DosFiles object
 * serves all the lookups and reads, and FindAsReader turns each DOS name into the host name that
 * the result keeps. A failure at the catalogue or the map ends the work with a KitError; one met
 * at a single article becomes a warning and the walk goes on.
 */
#include "kit/web/issue_site.h"

#include <algorithm>
#include <filesystem>

#include "data/article_decoder.h"
#include "data/article_target.h"
#include "data/catalogue.h"
#include "data/dos_file_streams.h"
#include "data/text_file_reader.h"
#include "kit/common/kit_error.h"
#include "kit/text/reader_text.h"
#include "pc/cp437.h"
#include "pc/dos_error.h"
#include "pc/dos_files.h"
#include "pc/failure.h"

namespace mkv::kit {

namespace {

constexpr std::string_view kCatalogueName = "MURKVALE.STR";
constexpr std::string_view kMapName = "MURKVALE.MAP";

std::string Quoted(FailureCode code) {
    std::string quoted = "\"";
    quoted.append(FailureText(code)).append("\"");
    return quoted;
}

// The host file a DOS name opens, under the current directory, or the failure the reader
// meets instead.
struct Found {
    std::string file;
    std::optional<FailureCode> failure;
};

Found FindAsReader(pc::DosFiles& files, std::string_view dosName) {
    // Opening is the test: the file is closed again at once, and whoever needs its content opens
    // it anew. The name is resolved only after the open has succeeded, which is why its Value() is
    // taken without a check.
    const auto handle = files.Open(dosName, pc::OpenMode::Read);
    if (!handle.Ok())
        return {{}, pc::FailureFor(handle.Error())};
    if (const auto closed = files.Close(handle.Value()); !closed.Ok())
        return {{}, pc::FailureFor(closed.Error())};
    std::string file = pc::ResolveDosName(dosName).Value();
    // Normalised, so that one file has one spelling: "./A/B.TXT" becomes "A/B.TXT". GatherIssue
    // compares these strings to find duplicates, and they also serve as relative paths in the
    // site.
    return {std::filesystem::path(file).lexically_normal().generic_string(), std::nullopt};
}

// The file the reader must have to start at all.
std::string RequiredFile(pc::DosFiles& files, std::string_view dosName) {
    const Found found = FindAsReader(files, dosName);
    if (found.failure) {
        throw KitError({std::string(dosName)},
                       "the reader cannot open it (it ends with " + Quoted(*found.failure) + ")");
    }
    return found.file;
}

// Fills `catalogue` and returns the banner line, still in code page 437; the caller converts it.
std::string ReadCatalogueOf(pc::DosFiles& files, const std::string& file,
                            data::Catalogue& catalogue) {
    const auto handle = files.Open(file, pc::OpenMode::Read);
    if (!handle.Ok())
        throw KitError({file}, "the reader cannot open it (it ends with " +
                                   Quoted(pc::FailureFor(handle.Error())) + ")");
    data::ScopedFile open(files, handle.Value());
    try {
        data::TextFileReader reader(files, handle.Value());
        return data::ReadCatalogue(reader, catalogue);
    } catch (const Failure& failure) {
        throw KitError({file}, "the reader cannot read it: it ends with " + Quoted(failure.Code()) +
                                   " (murkvale-kit check tells where)");
    }
}

// The article's text as the reader reads it after decoding; none, with the failure, when the
// reader cannot decode it.
std::optional<FailureCode> DecodeText(pc::DosFiles& files, const std::string& file,
                                      std::string& text) {
    class TextSink final : public data::ByteSink {
      public:
        explicit TextSink(std::string& out) : out_(out) {}
        // Appends to the caller's string block by block, through one converter that lives as long
        // as the sink.
        void Write(std::span<const std::uint8_t> block) override { utf8_.Feed(block, out_); }

      private:
        std::string& out_;
        ReaderTextToUtf8 utf8_;
    };
    const auto handle = files.Open(file, pc::OpenMode::Read);
    if (!handle.Ok())
        return pc::FailureFor(handle.Error());
    data::ScopedFile open(files, handle.Value());
    try {
        data::DosFileSource source(files, handle.Value());
        TextSink sink(text);
        data::ArticleDecoder decoder;
        decoder.Open(source);
        decoder.Decode(sink, nullptr);
    } catch (const Failure& failure) {
        // `text` may already hold the blocks decoded before the failure, so a caller must not use
        // it when a code comes back.
        return failure.Code();
    }
    return std::nullopt;
}

// The title must not be empty and the target must neither begin with "**" nor be exactly "--". A
// target "**X" is passed over, while "--X" is not, since only the whole string "--" is compared.
bool OpensAnArticle(const data::CatalogueEntry& entry) {
    return !entry.title.empty() && !entry.target.starts_with("**") && entry.target != "--";
}

}  // namespace

IssueSite GatherIssue() {
    IssueSite site;
    pc::DosFiles files;
    const std::string catalogueFile = RequiredFile(files, kCatalogueName);
    site.files.push_back(catalogueFile);
    site.files.push_back(RequiredFile(files, kMapName));
    data::Catalogue catalogue;
    // Reading the catalogue fills the entries that the loops below walk, so it has to come first.
    site.banner = pc::Cp437ToUtf8(ReadCatalogueOf(files, catalogueFile, catalogue));

    for (int section = 1; section <= data::kSections; ++section) {
        for (int number = 1; number <= data::kEntriesPerSection; ++number) {
            const data::CatalogueEntry& entry = catalogue.Entry(section, number);
            if (!OpensAnArticle(entry))
                continue;
            const std::string target = pc::Cp437ToUtf8(entry.target);
            const auto warn = [&](FailureCode code) {
                site.warnings.push_back({{catalogueFile},
                                         Severity::Warning,
                                         "the entry \"" + pc::Cp437ToUtf8(entry.title) +
                                             "\" opens " + target +
                                             ", and the reader ends there with " + Quoted(code)});
            };
            // A target refused by the check and one that can't be opened both end up in
            // found.failure, so a single branch below warns of either. When the check throws,
            // FindAsReader isn't called.
            Found found;
            try {
                data::CheckArticleTarget(entry.target);
                found = FindAsReader(files, entry.target);
            } catch (const Failure& failure) {
                found.failure = failure.Code();
            }
            if (found.failure) {
                warn(*found.failure);
                continue;
            }
            // The first entry to name a file gives the article its title; later ones add neither a
            // copy nor a second warning about its decoding. The list starts with the catalogue and
            // the map, so an entry that names one of those adds no article.
            if (std::ranges::find(site.files, found.file) != site.files.end())
                continue;  // another entry opens it too
            // Listed before decoding, so that a file the decoder refuses still goes into the site,
            // where the reader meets it as on a disk. Such a file has a place in `files` but none
            // in `articles`.
            site.files.push_back(found.file);
            SiteArticle article{found.file, pc::Cp437ToUtf8(entry.title), {}};
            if (const auto failure = DecodeText(files, found.file, article.text)) {
                warn(*failure);
                continue;
            }
            site.articles.push_back(std::move(article));
        }
    }
    return site;
}

}  // namespace mkv::kit
