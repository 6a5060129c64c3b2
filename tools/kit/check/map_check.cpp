/*
 * Lets the reader's own parser read the map while each read is logged, then compares the log with
 * the raw bytes, row by row. A row that is not one whole line ends the check, because later reads
 * would no longer match their lines. The cells of a row in step are judged by position and letter,
 * in runs of equal bytes. The section buttons met on the way are remembered, so that missing ones
 * can be named once all rows are done.
 */
#include "kit/check/map_check.h"

#include <array>

#include "data/built_in_tables.h"
#include "data/screen_map.h"
#include "kit/check/reader_files.h"
#include "kit/check/text_places.h"
#include "pc/cp437.h"

namespace mkv::kit {

namespace {

constexpr std::string_view kFileName = "MURKVALE.MAP";
constexpr unsigned char kNoHotSpot = 250;
// Byte p of a row is screen column p + 1, and the reader looks up columns 2 to 79 only.
constexpr std::size_t kLastLookedUp = 78;
constexpr char kLastLetter = 'H';

// All-blank text needs no case of its own: the first erase empties it, and in the second npos + 1
// wraps to 0.
std::string Trimmed(std::string text) {
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// Gives the number and the glyph, such as "byte 42 (*)"; the glyph goes through Unicode because a
// raw byte above 127 would not be valid UTF-8 in a message.
std::string ByteName(unsigned char byte) {
    std::string name = "byte " + std::to_string(byte) + " (";
    pc::AppendUtf8(name, pc::Cp437ToUnicode(byte));
    return name + ")";
}

class MapChecker {
  public:
    MapChecker(const std::string& shownName, const ReaderFile& file,
               const ReaderFile::Outcome& outcome, Findings& findings)
        : places_(shownName, file.Bytes()),
          bytes_(file.Bytes()),
          outcome_(outcome),
          findings_(findings) {}

    void Check() {
        // Offset at which the current row's line begins: the end of the read before it.
        std::int64_t lineStart = 0;
        for (int row = 1; row <= data::kMapRows; ++row) {
            // With 47 reads logged, row 48 stops here and the message says 47 rows. Returning also
            // skips the button warnings, since the absent rows might have held them.
            if (static_cast<std::size_t>(row) > outcome_.reads.size()) {
                findings_.Error(
                    places_.At(outcome_.stoppedAt),
                    "the map ends after " + std::to_string(row - 1) +
                        " rows: the reader needs 50 and stops at start-up with " +
                        FailureQuote(outcome_.failure.value_or(FailureCode::InputPastEndOfFile)));
                return;
            }
            const LoggedRead& read = outcome_.reads[static_cast<std::size_t>(row) - 1];
            if (!RowInStep(row, lineStart))
                return;
            Cells(read);
            lineStart = read.end;
        }
        // lineStart is now the offset just after the last row.
        RowsAfterTheLast(lineStart);
        for (int section = 1; section <= 4; ++section) {
            if (!buttons_[static_cast<std::size_t>(section) - 1])
                NoButton(section);
        }
    }

  private:
    // A row must be one whole line read as it stands; false once the rows are out of step.
    bool RowInStep(int row, std::int64_t lineStart) {
        // Looks at the raw line and not at the logged item, which no longer shows the blanks or
        // the comma the reader took out.
        const std::string_view rest =
            std::string_view(bytes_).substr(static_cast<std::size_t>(lineStart));
        const std::string_view line = rest.substr(0, rest.find_first_of("\r\n"));
        const std::string name = "row " + std::to_string(row);
        if (const auto comma = line.find(','); comma != std::string_view::npos) {
            findings_.Error(places_.At(lineStart + static_cast<std::int64_t>(comma)),
                            "a comma ends a map row: the reader reads the rest of this line as "
                            "the next row, and every row after it moves down by one");
            return false;
        }
        if (line.starts_with('"')) {
            findings_.Error(places_.At(lineStart),
                            "a double quote at the start of a row makes the reader read it up to "
                            "the next double quote, across lines");
            return false;
        }
        // An error, but the row is still one line and one read, so true is returned and its cells
        // are judged where they end up.
        if (line.starts_with(' ') || line.starts_with('\t')) {
            findings_.Error(places_.At(lineStart),
                            "the reader drops the blanks at the start of " + name +
                                ", and its cells move left: write byte 250 (\u00B7) for a cell "
                                "without a hot-spot");
        }
        return true;
    }

    void Cells(const LoggedRead& read) {
        const std::string& cells = read.item;
        // Equal neighbours make one finding instead of many: "KKKK" is a single call with the
        // first K's position and a run of 4.
        for (std::size_t at = 0; at < cells.size();) {
            // Unsigned, so that byte 250 compares as 250 where char is signed.
            const auto code = static_cast<unsigned char>(cells[at]);
            std::size_t run = 1;
            while (at + run < cells.size() && static_cast<unsigned char>(cells[at + run]) == code)
                ++run;
            Cell(read.start + static_cast<std::int64_t>(at), at + 1, code, run);
            at += run;
        }
    }

    // `position` counts from 1: the cell of screen column position + 1.
    void Cell(std::int64_t offset, std::size_t position, unsigned char code, std::size_t run) {
        if (code == kNoHotSpot)
            return;
        const SourcePlace place = places_.At(offset);
        const std::string more =
            run > 1 ? " (and the " + std::to_string(run - 1) + " cells after it)" : "";
        // Tested before the letters, so an A out of reach of a click does not count as a button.
        // Position 78 is column 79, the last one looked up.
        if (position > kLastLookedUp) {
            findings_.Warning(place, "no click reaches this cell" + more +
                                         ": byte 79 of a row is screen column 80, and the reader "
                                         "looks up no column past 79");
        } else if (code >= 'A' && code <= 'D') {
            // A to D are sections 1 to 4, at index 0 to 3. E to H match no branch and give no
            // finding.
            buttons_[static_cast<std::size_t>(code - 'A')] = true;
        } else if (code > kLastLetter && code <= 'Z') {
            // The number is the letter's place in the alphabet: K is byte 75, and 75 - 64 is 11.
            findings_.Warning(place, "letter " + std::string(1, static_cast<char>(code)) +
                                         " is hot-spot " + std::to_string(code - 64) + more +
                                         ", which does nothing in the menu and only redraws the "
                                         "page in the reader; A to H are the reader's");
        } else if (code < 'A' || code > 'Z') {
            // Lower-case letters end up here too, as only A to Z are hot-spot letters.
            findings_.Warning(place, ByteName(code) + more +
                                         " is no hot-spot letter: a click there does nothing and "
                                         "gives no insult; byte 250 (\u00B7) marks no hot-spot");
        }
    }

    void RowsAfterTheLast(std::int64_t from) {
        const std::int64_t end = DataEnd(bytes_);
        for (std::int64_t at = from; at < end; ++at) {
            const char byte = bytes_[static_cast<std::size_t>(at)];
            // Line ends, blanks and zero bytes may follow the last row; the first other byte is
            // reported and ends the scan.
            if (byte != '\r' && byte != '\n' && byte != ' ' && byte != '\0') {
                findings_.Error(places_.At(at),
                                "the map has more than 50 rows: the reader "
                                "reads 50 and never this one");
                return;
            }
        }
    }

    void NoButton(int section) {
        // The reader's built-in labels are loaded only to name the section in the message.
        data::BuiltInData builtIn;
        data::LabelTable labels;
        data::ReadLabels(builtIn, labels);
        const char letter = static_cast<char>('A' + section - 1);
        // The place holds just the file, as a cell that does not exist has no line or column.
        findings_.Warning({places_.File()},
                          "no cell is hot-spot " + std::string(1, letter) +
                              ", the button of "
                              "section " +
                              std::to_string(section) + " (\"" + Trimmed(labels.Label(1, section)) +
                              "\"): no click chooses it, only the Left and Right keys");
    }

    TextPlaces places_;
    const std::string& bytes_;
    const ReaderFile::Outcome& outcome_;
    Findings& findings_;
    // Set by Cell and read only after the last row; the braces start all four as false.
    std::array<bool, 4> buttons_{};
};

}  // namespace

void CheckScreenMap(const std::string& shownName, Findings& findings) {
    ReaderFile file(kFileName);
    if (!ReadableAtStartUp(file, shownName, "row", findings))
        return;
    // Needed as the parser's target only: the checks work on the log and the bytes.
    data::ScreenMap map;
    const auto outcome =
        file.Read([&](data::TextFileReader& reader) { data::ReadScreenMap(reader, map); });
    MapChecker(shownName, file, outcome, findings).Check();
}

}  // namespace mkv::kit
