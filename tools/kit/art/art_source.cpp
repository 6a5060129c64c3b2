/*
 * Reads and writes the text form of a picture source. SourceParser splits the text into lines and
 * walks them once with a shared cursor, filling the header and legend first because the grids need
 * the size to find their rows and the legend to turn symbols into colours. The first problem met
 * throws a KitError with its line and column, so a source is returned whole or not at all.
 * FormatArtSource writes the sections in the order the parser expects them, and drops or pads only
 * what the parser restores.
 */
#include "kit/art/art_source.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <optional>

#include "kit/common/kit_error.h"
#include "kit/common/utf8.h"
#include "pc/cp437.h"

namespace mkv::kit {

namespace {

// Indexed by the colour number: a foreground takes any of the sixteen, a background only the first
// eight, since its index is masked to three bits.
constexpr std::array<std::string_view, 16> kColourNames = {
    "black",     "blue",          "green",     "cyan",       "red",         "magenta",
    "brown",     "light grey",    "dark grey", "light blue", "light green", "light cyan",
    "light red", "light magenta", "yellow",    "white"};
constexpr std::uint8_t kBlink = 0x80;
constexpr std::string_view kBlinkWord = "blink";

// An all-blank text gives an empty view, which is what ends the loop in Words and marks a line as
// skippable in SkipToContent.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// A header or legend line without its comment and surrounding blanks.
std::string_view Content(std::string_view line) {
    // With no '#' the find gives npos and substr keeps the whole line. The cut is made at any '#',
    // so '#' can't serve as a legend symbol; grid rows don't pass through here and may hold one.
    return Trim(line.substr(0, line.find('#')));
}

// The words of a line, each a view into it, so that a message can give its column.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    while (!(text = Trim(text)).empty()) {
        // The last word has no blank after it, so npos is brought down to the end of the text.
        const auto end = std::min(text.find_first_of(" \t"), text.size());
        words.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return words;
}

// The column, in characters from 1, of the byte at `offset` of a UTF-8 line.
int ColumnOf(std::string_view line, std::size_t offset) {
    // Bytes of the form 10xxxxxx continue a character and aren't counted. In "é = 7" the '=' is at
    // byte offset 3, after the two bytes of é and a blank, and so is in column 3.
    int column = 1;
    for (std::size_t at = 0; at < offset && at < line.size(); ++at) {
        if ((static_cast<unsigned char>(line[at]) & 0xC0) != 0x80)
            ++column;
    }
    return column;
}

bool IsSectionWord(std::string_view content) {
    return content == "legend" || content == "glyphs" || content == "attributes" ||
           content == "hotspots";
}

// The casts matter: isalpha and isalnum are undefined for a negative char, which a byte above 127
// can be.
bool IsIdentifier(std::string_view name) {
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name.front())))
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
    });
}

// The whole word must be the number and both bounds are included. "12x", "+5", an empty word and a
// value too large for int all give nullopt.
std::optional<int> WholeNumber(std::string_view word, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

class SourceParser {
  public:
    SourceParser(std::string_view text, std::string_view fileName) : fileName_(fileName) {
        // The mark has to go before the split, or it would be part of the first line and hide its
        // '#' or keyword.
        text = WithoutByteOrderMark(text);
        for (std::size_t start = 0; start <= text.size();) {
            auto end = text.find('\n', start);
            if (end == std::string_view::npos)
                end = text.size();
            std::string_view line = text.substr(start, end - start);
            // Files with CR LF line ends read the same; a '\r' left in place would count as a
            // character of a grid row.
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            lines_.push_back(line);
            start = end + 1;
        }
        // A final '\n' leaves one empty line behind it: "a\n" splits into "a" and "". Kept, it
        // could stand in for a missing last grid row, which GridStart finds by counting lines.
        if (!text.empty() && text.back() == '\n')
            lines_.pop_back();
        source_.origin.file = fileName;
    }

    // Runs once per parser, as it moves the source out at the end. Each step starts at the line
    // where the one before left next_.
    ArtSource Parse() {
        Notes();
        Header();
        Section("legend");
        Legend();
        Section("glyphs");
        const std::size_t glyphsAt = GridStart();
        Section("attributes");
        const std::size_t attributesAt = GridStart();
        source_.origin.attributesLine = static_cast<int>(attributesAt) + 1;
        // Waits until both grids are located, because each cell is built from a glyph and a symbol
        // that stand in different grids.
        Cells(glyphsAt, attributesAt);
        if (SkipToContent() && Content(lines_[next_]) == "hotspots") {
            ++next_;
            const std::size_t hotspotsAt = GridStart();
            source_.origin.hotspotsLine = static_cast<int>(hotspotsAt) + 1;
            HotSpots(hotspotsAt);
        }
        if (SkipToContent())
            Error(next_, "unexpected line after the grids");
        return std::move(source_);
    }

  private:
    // Lines count from 0 here; columns from 1, in characters.
    [[noreturn]] void ErrorAt(std::size_t line, int column, const std::string& message) const {
        throw KitError({std::string(fileName_), static_cast<int>(line) + 1, column}, message);
    }
    // At the line's first character that is not blank.
    [[noreturn]] void Error(std::size_t line, const std::string& message) const {
        // The line may be one past the last, when the text ends too soon; it then counts as empty
        // and the message points to column 1.
        const std::string_view text = line < lines_.size() ? lines_[line] : std::string_view();
        const std::size_t first = text.find_first_not_of(" \t");
        ErrorAt(line, first == std::string_view::npos ? 1 : ColumnOf(text, first), message);
    }
    // At a word of the current line.
    [[noreturn]] void ErrorAtWord(std::string_view word, const std::string& message) const {
        // The word must be a view into the current line, as those from Words are, since its column
        // comes from the distance between the two pointers. So next_ may move on only after the
        // line's words are dealt with.
        const std::string_view line = lines_[next_];
        ErrorAt(next_, ColumnOf(line, static_cast<std::size_t>(word.data() - line.data())),
                message);
    }

    // Skips blank and comment lines; false at the end of the text.
    bool SkipToContent() {
        while (next_ < lines_.size() && Content(lines_[next_]).empty()) ++next_;
        return next_ < lines_.size();
    }

    // Keeps the comment lines before the first line with content, trimmed, so that FormatArtSource
    // can write them back. Blank lines between them are dropped, and comments further down are
    // skipped, not kept.
    void Notes() {
        for (; next_ < lines_.size(); ++next_) {
            const std::string_view line = Trim(lines_[next_]);
            if (line.empty())
                continue;
            if (line.front() != '#')
                break;
            source_.notes.emplace_back(line);
        }
    }

    int Number(std::string_view word, int low, int high) const {
        const auto value = WholeNumber(word, low, high);
        if (!value) {
            ErrorAtWord(word, "'" + std::string(word) + "' is no number from " +
                                  std::to_string(low) + " to " + std::to_string(high));
        }
        return *value;
    }

    // Takes lines in any order until a section word stands alone on a line; a repeated key
    // replaces the earlier value. The checks come after the loop because the row and the depth may
    // arrive either way round.
    void Header() {
        while (SkipToContent() && !IsSectionWord(Content(lines_[next_]))) {
            HeaderLine(Words(Content(lines_[next_])));
            ++next_;
        }
        if (!IsIdentifier(source_.name))
            Error(next_, "the header needs 'picture NAME'");
        // Number accepts no width below 1, so 0 can only mean that no size line was read.
        if (source_.width == 0)
            Error(next_, "the header needs 'size WIDTH DEPTH'");
        // Rows count from 1, hence the -1: a picture of 25 rows at row 26 ends on row 50 and fits,
        // while at row 27 it doesn't.
        if (source_.topRow + source_.depth - 1 > pc::kScreenRows)
            Error(next_, "the picture runs past row 50 of the screen");
    }

    void HeaderLine(const std::vector<std::string_view>& words) {
        const std::string_view key = words.front();
        if (key == "picture" && words.size() == 2 && IsIdentifier(words[1])) {
            source_.name = words[1];
        } else if (key == "size" && words.size() == 3) {
            source_.width = Number(words[1], 1, pc::kScreenColumns);
            source_.depth = Number(words[2], 1, pc::kScreenRows);
        } else if (key == "row" && words.size() == 2) {
            source_.topRow = Number(words[1], 1, pc::kScreenRows);
        } else if (key == "over" && words.size() == 2) {
            source_.over = words[1];
        } else {
            Error(next_, "expected 'picture NAME', 'size WIDTH DEPTH', 'row ROW' or 'over FILE'");
        }
    }

    void Section(std::string_view word) {
        if (!SkipToContent() || Content(lines_[next_]) != word)
            Error(next_, "expected the line '" + std::string(word) + "'");
        ++next_;
    }

    void Legend() {
        while (SkipToContent() && !IsSectionWord(Content(lines_[next_]))) {
            LegendLine(Words(Content(lines_[next_])));
            ++next_;
        }
    }

    // Accepts five words, or six when the last is 'blink'. The symbol is measured after decoding,
    // so it may take several bytes but must be one character.
    void LegendLine(const std::vector<std::string_view>& words) {
        std::u32string symbol;
        const bool blink = words.size() == 6 && words[5] == kBlinkWord;
        if ((words.size() != 5 && !blink) || words[1] != "=" || words[3] != "on" ||
            !DecodeUtf8(words[0], symbol) || symbol.size() != 1) {
            Error(next_,
                  "a legend line reads 'SYMBOL = FOREGROUND on BACKGROUND', and 'blink' "
                  "after it for a blinking colour");
        }
        if (symbol[0] == kUnderSymbol || symbol[0] == kKeptSymbol)
            Error(next_, "'.' and '-' are taken: '.' is the cell underneath, '-' a cell not drawn");
        const int foreground = Number(words[2], 0, 15);
        const int background = Number(words[4], 0, 7);
        // Blink goes in bit 7, the background in bits 4 to 6 and the foreground in bits 0 to 3:
        // "15 on 1 blink" gives 0x80 + 0x10 + 0x0F = 0x9F.
        const auto attribute =
            static_cast<std::uint8_t>((blink ? kBlink : 0) | background << 4 | foreground);
        // Symbols and colours must pair off one to one: Cell looks up a colour by its symbol and
        // SymbolOf a symbol by its colour, and a duplicate on either side would make one of them
        // ambiguous.
        for (const auto& colour : source_.legend) {
            if (colour.symbol == symbol[0])
                Error(next_, "this symbol is already in the legend");
            if (colour.attribute == attribute)
                Error(next_, "this colour already has a symbol");
        }
        source_.legend.push_back({symbol[0], attribute});
    }

    // Claims the next `depth` lines as they stand and returns the index of the first. Nothing is
    // skipped here, since a blank line is a row of blank glyphs and a '#' is a glyph; the grid
    // must therefore start right under its section word.
    std::size_t GridStart() {
        const std::size_t start = next_;
        next_ += static_cast<std::size_t>(source_.depth);
        if (next_ > lines_.size())
            ErrorAt(lines_.size(), 1, "the grid ends before its last row");
        return start;
    }

    // Decodes one row and refuses one wider than the picture, pointing at the first character too
    // many. A shorter row is passed on, for Cells to judge.
    std::u32string GridRow(std::size_t line) const {
        std::u32string row;
        if (!DecodeUtf8(lines_[line], row))
            ErrorAt(line, static_cast<int>(row.size()) + 1, "not UTF-8");
        if (row.size() > static_cast<std::size_t>(source_.width))
            ErrorAt(line, source_.width + 1, "this row is wider than the picture");
        return row;
    }

    void Cells(std::size_t glyphsAt, std::size_t attributesAt) {
        source_.cells.resize(static_cast<std::size_t>(source_.width) *
                             static_cast<std::size_t>(source_.depth));
        for (int row = 0; row < source_.depth; ++row) {
            const auto rowLine = static_cast<std::size_t>(row);
            std::u32string glyphs = GridRow(glyphsAt + rowLine);
            // Glyph rows may stop early because AppendGrids trims their trailing blanks. Attribute
            // rows get no such padding and must have the full width.
            glyphs.resize(static_cast<std::size_t>(source_.width), U' ');
            const std::u32string symbols = GridRow(attributesAt + rowLine);
            if (symbols.size() != static_cast<std::size_t>(source_.width)) {
                ErrorAt(attributesAt + rowLine, static_cast<int>(symbols.size()) + 1,
                        "an attribute row holds one symbol for every column");
            }
            for (int column = 0; column < source_.width; ++column) {
                Cell(row, column, glyphs, symbols, {glyphsAt + rowLine, attributesAt + rowLine});
            }
        }
    }

    // Indexes into lines_ for the two grid lines that make up one picture row, so that Cell can
    // point a message at the grid that is at fault.
    struct RowLines {
        std::size_t glyphs;
        std::size_t attributes;
    };

    void Cell(int row, int column, const std::u32string& glyphs, const std::u32string& symbols,
              RowLines lines) {
        const std::size_t line = lines.attributes;
        const auto at = static_cast<std::size_t>(column);
        SourceCell& cell = source_.At(row, column);
        // These cells take no glyph from the source, so anything but a blank in the glyph grid is
        // refused instead of being silently lost. They keep the default text cell and only their
        // source is set.
        if (symbols[at] == kUnderSymbol || symbols[at] == kKeptSymbol) {
            if (glyphs[at] != U' ')
                ErrorAt(lines.glyphs, column + 1, "'.' and '-' cells hold a blank glyph");
            if (symbols[at] == kUnderSymbol && source_.over.empty())
                ErrorAt(line, column + 1, "'.' needs an 'over' picture in the header");
            cell.source = symbols[at] == kUnderSymbol ? CellSource::Under : CellSource::Kept;
            return;
        }
        if (column > 0 && source_.At(row, column - 1).source == CellSource::Kept)
            ErrorAt(line, column + 1, "a row can only end early: no cell is drawn after a '-'");
        const auto colour =
            std::find_if(source_.legend.begin(), source_.legend.end(),
                         [&](const LegendColour& c) { return c.symbol == symbols[at]; });
        if (colour == source_.legend.end())
            ErrorAt(line, column + 1, "this symbol is not in the legend");
        const auto glyph = pc::UnicodeToCp437(glyphs[at]);
        if (!glyph)
            ErrorAt(lines.glyphs, column + 1,
                    CharacterName(glyphs[at]) + " is no code page 437 glyph");
        cell.cell = {*glyph, colour->attribute};
    }

    // Rows are checked as bytes, which is enough because only '.' and A to Z pass. Unlike glyph
    // rows they must have the full width.
    void HotSpots(std::size_t at) {
        for (int row = 0; row < source_.depth; ++row) {
            const std::size_t line = at + static_cast<std::size_t>(row);
            const std::string_view text = lines_[line];
            const auto bad = std::find_if(text.begin(), text.end(), [](char c) {
                return c != kNoHotSpot && (c < 'A' || c > 'Z');
            });
            if (bad != text.end() || text.size() != static_cast<std::size_t>(source_.width)) {
                // Points at the first wrong character, at the gap after a short row, or at the
                // first column too many. With a width of 4, "AB" gives column 3 and "ABCDE" column
                // 5.
                const auto column = static_cast<int>(
                    std::min<std::size_t>(static_cast<std::size_t>(bad - text.begin()),
                                          static_cast<std::size_t>(source_.width)));
                ErrorAt(line, column + 1,
                        "a hot-spot row holds '.' or a letter A-Z for every column");
            }
            source_.hotspots.emplace_back(text);
        }
    }

    std::string_view fileName_;
    // Views into the text given to the constructor, which must outlive the parser. What goes into
    // source_ is copied into its own strings.
    std::vector<std::string_view> lines_;
    // The line to read next, counted from 0; equal to the number of lines at the end of the text.
    std::size_t next_ = 0;
    ArtSource source_;
};

}  // namespace

// Leaves the width and depth at 0 and the legend and cells empty, so the result isn't yet a source
// that ParseArtSource would read back.
ArtSource NewArtSource(std::string_view name, std::string_view row, std::string_view over) {
    ArtSource source;
    source.name = name;
    source.over = over;
    if (!IsIdentifier(name))
        throw UsageError("'" + std::string(name) + "' is no picture name");
    const auto topRow = WholeNumber(row, 1, pc::kScreenRows);
    if (!topRow)
        throw UsageError("'" + std::string(row) + "' is no row from 1 to 50");
    source.topRow = *topRow;
    return source;
}

ArtSource ParseArtSource(std::string_view text, std::string_view fileName) {
    return SourceParser(text, fileName).Parse();
}

// Bit 7 is masked out of the background and named separately: 0x9F reads "white on blue,
// blinking".
std::string ColourName(std::uint8_t attribute) {
    return std::string(kColourNames[attribute & 0x0F]) + " on " +
           std::string(kColourNames[(attribute >> 4) & 0x07]) +
           ((attribute & kBlink) != 0 ? ", blinking" : "");
}

namespace {

// The cell's source is looked at first, since the attribute of a '.' or '-' cell means nothing. A
// drawn colour must already be in the legend, or formatting stops with a KitError.
char32_t SymbolOf(const ArtSource& source, const SourceCell& cell) {
    if (cell.source == CellSource::Under)
        return kUnderSymbol;
    if (cell.source == CellSource::Kept)
        return kKeptSymbol;
    for (const auto& colour : source.legend) {
        if (colour.attribute == cell.cell.attribute)
            return colour.symbol;
    }
    throw KitError({source.origin.file},
                   "colour " + ColourName(cell.cell.attribute) + " has no legend symbol");
}

void AppendGrids(std::string& text, const ArtSource& source) {
    text += "\nglyphs\n";
    for (int row = 0; row < source.depth; ++row) {
        std::string line;
        for (int column = 0; column < source.width; ++column) {
            const SourceCell& cell = source.At(row, column);
            // Cells that aren't drawn are written as blanks whatever character they hold, because
            // the parser refuses any other glyph there.
            const std::uint8_t glyph = cell.source == CellSource::Drawn ? cell.cell.character : ' ';
            pc::AppendUtf8(line, pc::Cp437ToUnicode(glyph));
        }
        // For a row of blanks only, find_last_not_of gives npos, and adding 1 wraps it to 0, so
        // the line comes out empty but still counts as a row.
        text += line.substr(0, line.find_last_not_of(' ') + 1) + "\n";
    }
    text += "\nattributes\n";
    for (int row = 0; row < source.depth; ++row) {
        for (int column = 0; column < source.width; ++column) {
            pc::AppendUtf8(text, SymbolOf(source, source.At(row, column)));
        }
        text += "\n";
    }
}

}  // namespace

std::string FormatArtSource(const ArtSource& source) {
    std::string text;
    for (const auto& note : source.notes) text += note + "\n";
    if (!source.notes.empty())
        text += "\n";
    text += "picture " + source.name + "\n";
    text += "size " + std::to_string(source.width) + " " + std::to_string(source.depth) + "\n";
    text += "row " + std::to_string(source.topRow) + "\n";
    // Left out when empty, since the parser refuses an 'over' line without a file.
    if (!source.over.empty())
        text += "over " + source.over + "\n";
    text += "\nlegend\n";
    for (const auto& colour : source.legend) {
        text += "  ";
        pc::AppendUtf8(text, colour.symbol);
        // The colour's name after the '#' is for the reader only; Content cuts it off when the
        // line is parsed.
        text += " = " + std::to_string(colour.attribute & 0x0F) + " on " +
                std::to_string((colour.attribute >> 4) & 0x07) +
                ((colour.attribute & kBlink) != 0 ? " blink" : "") + "  # " +
                ColourName(colour.attribute) + "\n";
    }
    AppendGrids(text, source);
    if (!source.hotspots.empty()) {
        text += "\nhotspots\n";
        for (const auto& row : source.hotspots) text += row + "\n";
    }
    return text;
}

}  // namespace mkv::kit
