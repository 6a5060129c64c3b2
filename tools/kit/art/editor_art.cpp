/*
 * Reads art bytes in one of three formats into a common grid of cells, then cuts that grid to the
 * screen. ReadEditorArt picks the reader, going by the contents first and the file name last, and
 * ScreenPicture takes the resulting grid with an optional row range. The two option parsers supply
 * the width and the range and throw UsageError on bad text, while art that does not fit the screen
 * throws KitError. Both steps append to the caller's notes and print nothing themselves.
 */
#include "kit/art/editor_art.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "kit/art/ansi_form.h"
#include "kit/art/bin_form.h"
#include "kit/art/sauce.h"
#include "kit/art/xbin_form.h"
#include "kit/common/kit_error.h"

namespace mkv::kit {

namespace {

// Accepts the text only if all of it is one number within the limits: from_chars has to stop
// exactly at the end, so "50x", " 50" and an empty text give nothing, as does a number too large
// for int.
std::optional<int> Whole(std::string_view text, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

bool NamedAsAnsi(const std::string& fileName) {
    std::string extension = std::filesystem::path(fileName).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(), [](char c) {
        // tolower is undefined for negative values other than EOF, which a plain char above 7Fh
        // can be, hence the cast.
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    });
    return extension == ".ans" || extension == ".asc" || extension == ".diz";
}

}  // namespace

RowRange ParseRowRange(std::string_view text) {
    const auto dash = text.find('-');
    const auto first = Whole(text.substr(0, dash), 1, 65536);
    // Without a dash there is no last row, so "5" is refused; "1-2-3" is refused too, because
    // "2-3" is no whole number.
    const auto last =
        dash == std::string_view::npos ? std::nullopt : Whole(text.substr(dash + 1), 1, 65536);
    if (!first || !last || *last < *first)
        throw UsageError("--rows takes FIRST-LAST, rows from 1 such as 1-50, not " +
                         std::string(text));
    // Both ends count: 2-51 is 50 rows and passes, 2-52 is 51 and does not.
    if (*last - *first + 1 > pc::kScreenRows) {
        throw UsageError("--rows " + std::string(text) + " is " +
                         std::to_string(*last - *first + 1) + " rows; the screen holds 50");
    }
    return {*first, *last};
}

int ParseWidth(std::string_view text) {
    const auto width = Whole(text, 1, 65535);
    if (!width)
        throw UsageError("--width takes a number of columns, such as 160, not " +
                         std::string(text));
    return *width;
}

EditorArt ReadEditorArt(std::string_view bytes, const std::string& fileName,
                        const ImportOptions& options, std::vector<Diagnostic>& notes) {
    // The XBin test comes first and returns at once, so neither a SAUCE record nor the file name
    // has a say for such a file.
    if (IsXBin(bytes)) {
        if (options.width)
            throw UsageError("--width is for .BIN and ANSI files; an XBin says its own width");
        return ReadXBin(bytes, fileName, notes);
    }
    const SauceSplit split = SplitSauce(bytes);
    // A SAUCE record outranks the name: a file named .ANS whose record gives another data type
    // goes to ReadBin.
    const bool ansi =
        split.sauce ? split.sauce->dataType == Sauce::Character : NamedAsAnsi(fileName);
    EditorArt art = ansi ? ReadAnsi(split, options.width, fileName, notes)
                         : ReadBin(split, options.width, fileName);
    const bool bit7 = std::any_of(art.cells.begin(), art.cells.end(), [](const pc::TextCell& cell) {
        return (cell.attribute & 0x80) != 0;
    });
    // The note needs both the flag and a cell with bit 7 set; without such a cell the two meanings
    // of the bit show the same.
    if (art.iceColours && bit7) {
        notes.push_back({{fileName},
                         Severity::Note,
                         "its colours are iCE colours, attribute bit 7 a bright background; the "
                         "source keeps the bit, which the reader shows as blinking"});
    }
    return art;
}

Picture ScreenPicture(const EditorArt& art, const std::optional<RowRange>& rows,
                      const std::string& fileName, std::vector<Diagnostic>& notes) {
    // Checked before the default range is made, which for a depth of 0 would run from row 1 to row
    // 0.
    if (art.depth == 0)
        throw KitError({fileName}, "holds no cells");
    if (!rows && art.depth > pc::kScreenRows) {
        throw KitError({fileName}, "has " + std::to_string(art.depth) +
                                       " rows, more than the screen's 50: take 50 of them with "
                                       "--rows FIRST-LAST, such as --rows 1-50");
    }
    const RowRange range = rows.value_or(RowRange{1, art.depth});
    if (range.last > art.depth) {
        throw KitError({fileName}, "has " + std::to_string(art.depth) + " rows; --rows " +
                                       std::to_string(range.first) + "-" +
                                       std::to_string(range.last) + " runs past them");
    }
    if (art.width > pc::kScreenColumns) {
        notes.push_back({{fileName},
                         Severity::Warning,
                         "is " + std::to_string(art.width) +
                             " columns wide; the screen takes columns 1 to 80, and the rest is "
                             "left out"});
    }
    Picture picture{"", pc::kScreenColumns, range.last - range.first + 1, 1, {}};
    // The range counts rows from 1 and the grid from 0, so 2-51 copies grid rows 1 to 50.
    for (int row = range.first - 1; row < range.last; ++row) {
        for (int column = 0; column < pc::kScreenColumns; ++column) {
            if (column < art.width) {
                // The index steps by the art's own width, not the screen's: in art 160 columns
                // wide, the second row starts at cell 160.
                picture.cells.emplace_back(
                    art.cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(art.width) +
                              static_cast<std::size_t>(column)]);
            } else {
                picture.cells.emplace_back();  // past a narrower art: not drawn
            }
        }
    }
    return picture;
}

}  // namespace mkv::kit
