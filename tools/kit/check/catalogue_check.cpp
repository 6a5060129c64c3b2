/*
 * Lets the reader's own parser read the catalogue while each read is logged, then walks that log
 * in reading order and judges it. A cursor into the log is the shared state: Next moves it on, and
 * the section, count and entry steps depend on it standing at the right read. A false result from
 * one of them ends the whole walk. Entries whose target should be a file are gathered in the
 * result, for the caller to check the articles themselves.
 */
#include "kit/check/catalogue_check.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "data/number_value.h"
#include "kit/check/reader_files.h"
#include "kit/check/text_places.h"

namespace mkv::kit {

namespace {

constexpr std::string_view kFileName = "MURKVALE.STR";
// The banner follows "■ " at column 20 of the set-up box, which has 40 columns before its
// right border; from 60 characters on it is moved to the start of the next row.
constexpr std::size_t kBannerRoom = 38;
// The banner text starts at column 22, so 59 characters end exactly at column 80 and a 60th finds
// no column left.
constexpr std::size_t kBannerWraps = 60;
// The entry list and the description box are 45 columns wide.
constexpr std::size_t kListRoom = 45;
// Must match the number of reads ReadCatalogue makes for one entry, or the cursor drifts from the
// fields.
constexpr int kFieldsPerEntry = 6;
// In reading order: Entry uses the same positions as plain indices, 0 for the title, 1 for the
// target, 2 for the summary and 3 to 5 for the description.
constexpr std::array<std::string_view, kFieldsPerEntry> kFieldNames = {"title",
                                                                       "target",
                                                                       "summary",
                                                                       "first description line",
                                                                       "second description line",
                                                                       "third description line"};

// Digits only: a sign, a point or a blank makes it false, and so does an empty item.
bool IsPlainNumber(std::string_view item) {
    return !item.empty() &&
           std::all_of(item.begin(), item.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Only A to Z and a to z count, so an accented CP437 byte is no letter here.
bool HasLetters(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

// What a target that names no file looks like when the lines are out of step: words.
bool LooksLikeATitle(std::string_view target) {
    // Outer blanks are ignored and an inner one decides: "THE OLD MILL" looks like a title, "
    // MILL.TXT " does not. Empty or all-blank text gives npos and so false, before substr is
    // reached.
    const auto first = target.find_first_not_of(' ');
    const auto last = target.find_last_not_of(' ');
    return first != std::string_view::npos &&
           target.substr(first, last - first + 1).find(' ') != std::string_view::npos;
}

// Cuts long text so that a message stays readable: 31 characters show as the first 30 and three
// dots.
std::string Quoted(std::string_view text) {
    constexpr std::size_t kShown = 30;
    std::string quoted = "\"";
    quoted.append(text.substr(0, kShown)).append(text.size() > kShown ? "...\"" : "\"");
    return quoted;
}

// One walk over one log. The bytes, the outcome and the findings are held by reference, so they
// must outlive the checker.
class CatalogueChecker {
  public:
    CatalogueChecker(const std::string& shownName, const ReaderFile& file,
                     const ReaderFile::Outcome& outcome, Findings& findings)
        : places_(shownName, file.Bytes()),
          bytes_(file.Bytes()),
          outcome_(outcome),
          findings_(findings) {}

    // The order of the steps is the order of the reads: header, banner, then each section's count
    // and entries. When a step fails, result.read stays false.
    void Check(CheckedCatalogue& result) {
        if (!Next("the header line") || !Next("the banner line"))
            return;
        Shown(outcome_.reads[1], kBannerRoom, "banner");
        // Comes on top of the width warning: a banner of 64 characters is marked at its 39th
        // character by Shown and at its 60th here.
        if (outcome_.reads[1].item.size() >= kBannerWraps) {
            findings_.Warning(
                places_.At(outcome_.reads[1].start + static_cast<std::int64_t>(kBannerWraps) - 1),
                "a banner of 60 characters or more does not fit its row: the reader prints it "
                "from the start of the next one, over the set-up box");
        }
        for (int section = 1; section <= data::kSections; ++section) {
            if (!Section(section, result))
                return;
        }
        // Set before the last scan, because text after the last entry is an error but leaves the
        // reads in step.
        result.read = true;
        TextAfterTheLastEntry();
    }

  private:
    // Takes the next read; false, with the error, when the reader ran out of data before it.
    bool Next(std::string_view what) {
        // next_ is both the number of reads taken and the index of the one to take, so after the
        // increment the read just taken is at next_ - 1.
        if (next_ < outcome_.reads.size()) {
            ++next_;
            return true;
        }
        std::string message = "the catalogue ends before " + std::string(what);
        if (outcome_.failure) {
            message += ": the reader stops at start-up with " + FailureQuote(*outcome_.failure);
        }
        if (outcome_.stoppedAt < static_cast<std::int64_t>(bytes_.size()))
            message += " (a Ctrl-Z, byte 26, ends its data here)";
        findings_.Error(places_.At(outcome_.stoppedAt), message + "; is a line missing?");
        return false;
    }

    // Needs a successful Next before it; with next_ at 0 the index would wrap round.
    const LoggedRead& Last() const { return outcome_.reads[next_ - 1]; }

    bool Section(int section, CheckedCatalogue& result) {
        const std::string name = "section " + std::to_string(section);
        if (!Next("the count of " + name))
            return false;
        const LoggedRead count = Last();
        const float value = data::NumberValue(count.item);
        if (!Count(name, count, value))
            return false;
        bool gap = false;
        SourcePlace gapPlace;
        // Compared as doubles, so a huge count need not fit an integer type; such a loop ends when
        // Next runs out of logged reads. A count of 0 makes no round.
        for (std::int64_t entry = 1; static_cast<double>(entry) <= static_cast<double>(value);
             ++entry) {
            // Kept before the six reads are taken, so it is the index of this entry's title.
            const std::size_t first = next_;
            for (int field = 0; field < kFieldsPerEntry; ++field) {
                if (!Next("the " + std::string(kFieldNames[static_cast<std::size_t>(field)]) +
                          " of " + name + "'s entry " + std::to_string(entry)))
                    return false;
            }
            // The reads of surplus entries are still taken, or the next section's count would be
            // looked for among them. With a count of 16, entries 15 and 16 use up 12 reads and are
            // not judged.
            if (entry > data::kEntriesPerSection)
                continue;
            const LoggedRead* fields = &outcome_.reads[first];
            // An entry without a title is not judged further, and its target does not join the
            // articles. Only the first of several in a row sets the place of the warning.
            if (fields[0].item.empty()) {
                if (!gap)
                    gapPlace = places_.At(fields[0].start);
                gap = true;
                continue;
            }
            // Waits for a titled entry after the gap, so empty titles at the end of a list give no
            // warning. If entries 3 and 4 are empty and 5 is not, one warning points at 3.
            if (gap) {
                findings_.Warning(gapPlace,
                                  "an empty title leaves a gap in " + name +
                                      "'s list: Down wraps to the first entry here, so the "
                                      "entries after it are reached only with Up or a click");
                gap = false;
            }
            if (!Entry(section, static_cast<int>(entry), fields, result))
                return false;
        }
        return true;
    }

    // False when the reads are out of step from here: what follows would only repeat it.
    bool Count(const std::string& name, const LoggedRead& count, float value) {
        // The first three tests end the walk, as the lines below can't be trusted to be what they
        // seem. A count that is merely too high does not.
        const SourcePlace place = places_.At(count.start);
        if (count.item.empty()) {
            return OutOfStep(place, "the count of " + name +
                                        " is an empty line; write 0 for a section without "
                                        "entries");
        }
        if (!IsPlainNumber(count.item)) {
            std::string message = "the count of " + name + " reads " + Quoted(count.item) +
                                  ", which is no plain number: the reader takes it as " +
                                  std::to_string(static_cast<long long>(std::floor(value)));
            // The banner and header come first: only a later count has entries above it.
            const bool entriesAbove = next_ > 3;
            // At section 1's count next_ is 3: header, banner and the count itself. Only past that
            // can the read before it be a count or an entry's line.
            if (HasLetters(count.item) && entriesAbove) {
                const LoggedRead& before = outcome_.reads[next_ - 2];
                // Two counts in a row mean that the section before had no entries, so words here
                // suggest that its count should have been higher.
                if (before.kind == data::TextRead::Kind::Number) {
                    message += "; the count before it is " + Quoted(before.item) +
                               ": is that count too low?";
                } else if (IsPlainNumber(before.item)) {
                    // With one line missing above, the real count is taken as the last description
                    // line, and the next section's first title lands here as its count.
                    message += "; the line before it reads " + Quoted(before.item) +
                               ", like a count: an entry above lacks a line";
                } else {
                    message += "; are the lines above it out of step?";
                }
            }
            return OutOfStep(place, message);
        }
        const std::int64_t end = count.end;
        // The byte before the read's end tells whether the line was used up: a CR or LF means it
        // was. The end of the data serves as a line end too, and end > 0 keeps the index in range.
        const bool lineEnded = end == DataEnd(bytes_) ||
                               (end > 0 && (bytes_[static_cast<std::size_t>(end - 1)] == '\n' ||
                                            bytes_[static_cast<std::size_t>(end - 1)] == '\r'));
        if (!lineEnded) {
            return OutOfStep(places_.At(end),
                             "text after the count: the reader leaves it for the next read, which "
                             "takes it as a line of its own, and every line after it moves by one");
        }
        // An error, yet true is returned: the reads of the surplus entries can still be followed.
        if (value > data::kEntriesPerSection) {
            findings_.Error(place, name + " has " + count.item +
                                       " entries: the reader shows 14 and drops the rest");
        }
        return true;
    }

    // The first place where the reads go out of step: an error, and a note of how the reader
    // ends if it does.
    bool OutOfStep(const SourcePlace& place, const std::string& message) {
        findings_.Error(place, message);
        // Added as a Note, which raises neither the error nor the warning count. It returns false
        // so that callers can pass the result straight on.
        if (outcome_.failure) {
            findings_.Add({places_.At(outcome_.stoppedAt), Severity::Note,
                           "out of step from there, the reader runs out of lines here and "
                           "stops at start-up with " +
                               FailureQuote(*outcome_.failure)});
        }
        return false;
    }

    // Widths are judged first, so they are reported even when the target then ends the walk.
    bool Entry(int section, int entry, const LoggedRead* fields, CheckedCatalogue& result) {
        Shown(fields[0], kListRoom, "title");
        Shown(fields[2], kListRoom, "summary");
        for (int detail = 3; detail < kFieldsPerEntry; ++detail)
            Shown(fields[detail], kListRoom, "description line");
        const std::string& target = fields[1].item;
        const SourcePlace place = places_.At(fields[1].start);
        // These targets need no file, so they are accepted without joining the articles.
        if (target == "--" || target == "**QUIT" || target == "**CONFIG")
            return true;
        if (target.starts_with("**")) {
            findings_.Warning(place, target +
                                         " is no command of the reader: only **QUIT and "
                                         "**CONFIG are, and this entry opens nothing");
            return true;
        }
        // Both conditions are needed: a name with a blank in it that does open is taken as a file.
        // A single word that opens nothing still joins the articles, and the walk goes on.
        if (LooksLikeATitle(target) && !FileExists(target)) {
            const std::string& title = fields[0].item;
            // When one line is missing above, each field holds the line after its own: the title
            // slot gets the target and the target slot gets the summary.
            const bool titleIsATarget = !LooksLikeATitle(title) && FileExists(title);
            return OutOfStep(
                place, "the target reads like a title, " + Quoted(target) + ", not a file name" +
                           (titleIsATarget ? ", and the title like a target, " + Quoted(title) +
                                                 ": an entry above lacks a line"
                                           : ": are the six lines of an entry "
                                             "above out of step?"));
        }
        result.articles.push_back({section, entry, target, place});
        return true;
    }

    static bool FileExists(const std::string& target) {
        // Goes through the reader's file services, so the reader's name rules decide. The file is
        // also read to its end, and a failure in that counts as no file.
        const ReaderFile file(target);
        return !file.Failure();
    }

    // A text the reader prints: too wide for its place, or holding tabs.
    void Shown(const LoggedRead& read, std::size_t room, std::string_view what) {
        const std::string& text = read.item;
        // The place is the first character that no longer fits: for a title of 50 characters in 45
        // columns, the 46th. Of several tabs only the first is reported.
        if (text.size() > room) {
            findings_.Warning(places_.At(read.start + static_cast<std::int64_t>(room)),
                              "the " + std::string(what) + " is " + std::to_string(text.size()) +
                                  " characters wide; its place on the screen holds " +
                                  std::to_string(room) + ", and the rest runs over the frame");
        }
        const auto tab = text.find('\t');
        if (tab != std::string::npos) {
            findings_.Warning(places_.At(read.start + static_cast<std::int64_t>(tab)),
                              "a tab shows as the glyph \u25CB of byte 9, not as blanks");
        }
    }

    void TextAfterTheLastEntry() {
        const std::int64_t end = DataEnd(bytes_);
        // Runs after every section has passed, so the log holds at least the header and the banner
        // and back() is valid. Line ends, blanks and zero bytes are accepted as padding, and one
        // error is enough for the rest.
        for (std::int64_t at = outcome_.reads.back().end; at < end; ++at) {
            const char byte = bytes_[static_cast<std::size_t>(at)];
            if (byte != '\r' && byte != '\n' && byte != ' ' && byte != '\0') {
                findings_.Error(places_.At(at),
                                "the reader reads no further than section 4's last entry, so "
                                "this is never shown: is a count too low?");
                return;
            }
        }
    }

    TextPlaces places_;
    const std::string& bytes_;
    const ReaderFile::Outcome& outcome_;
    Findings& findings_;
    std::size_t next_ = 0;
};

}  // namespace

CheckedCatalogue CheckCatalogue(const std::string& shownName, Findings& findings) {
    CheckedCatalogue result;
    ReaderFile file(kFileName);
    if (!ReadableAtStartUp(file, shownName, "line", findings))
        return result;
    // Fills result.catalogue as far as the reader gets, even when it fails midway; result.read
    // tells whether the walk came to the end.
    const auto outcome = file.Read(
        [&](data::TextFileReader& reader) { data::ReadCatalogue(reader, result.catalogue); });
    CatalogueChecker(shownName, file, outcome, findings).Check(result);
    return result;
}

}  // namespace mkv::kit
