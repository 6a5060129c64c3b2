#pragma once
// Art from the editors people use, .BIN, XBin (.XB) and ANSI (.ANS), as the cells they hold,
// and those cells fitted to the screen: 80 columns, a window of up to 50 rows.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/art/picture.h"
#include "kit/common/diagnostic.h"
#include "pc/text_cell.h"

namespace mkv::kit {

struct EditorArt {
    int width = pc::kScreenColumns;
    int depth = 0;
    std::vector<pc::TextCell> cells;  // depth rows of width, attributes whole (bit 7 included)
    bool iceColours = false;          // the file means bit 7 as a bright background
};

struct RowRange {
    int first = 1;  // from 1
    int last = 1;
};

struct ImportOptions {
    std::optional<int> width;  // a .BIN's cells a row, an ANSI's columns
    std::optional<RowRange> rows;
};

// "2-51"; a UsageError otherwise.
RowRange ParseRowRange(std::string_view text);
// "--width" as a number of columns from 1 to 65535; a UsageError otherwise.
int ParseWidth(std::string_view text);

// The format from the file itself: XBin by its mark, ANSI by its SAUCE record or a name
// ending .ANS, .ASC or .DIZ, else .BIN. Notes tell what is left out.
EditorArt ReadEditorArt(std::string_view bytes, const std::string& fileName,
                        const ImportOptions& options, std::vector<Diagnostic>& notes);

// The rows to import, 80 columns wide: columns past 80 left out (with a note), cells past a
// narrower art's width not drawn. An art of more than 50 rows needs `rows`.
Picture ScreenPicture(const EditorArt& art, const std::optional<RowRange>& rows,
                      const std::string& fileName, std::vector<Diagnostic>& notes);

}  // namespace mkv::kit
