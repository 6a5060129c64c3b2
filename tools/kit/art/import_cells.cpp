/*
 * Replaces a source's cells with imported ones while keeping its legend and the places it marks as
 * undrawn. ImportCells tries three kinds for each cell in order, kept, under, then drawn, and only
 * a drawn cell can add a colour, through NeedColour and FreeSymbol. The checks on depth and screen
 * position come before the old cells are moved out, so a failure there leaves the source
 * unchanged.
 */
#include "kit/art/import_cells.h"

#include <algorithm>

#include "kit/common/kit_error.h"

namespace mkv::kit {

namespace {

// The symbols new colours get, in this order: first the ones today's sources use, then
// accented capitals and small letters, which are no ASCII and so stand apart from them; more
// than the 256 attributes there are.
std::u32string SymbolPool() {
    std::u32string pool =
        U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789*+=%&@$!?/|<>^~:;_(){}[]";
    for (char32_t code = U'\u00C0'; code <= U'\u017F'; ++code) {
        if (code != U'\u00D7' && code != U'\u00F7')  // × and ÷ are signs
            pool += code;
    }
    return pool;
}

// Takes the first symbol in pool order that no legend entry uses, so a legend holding A and C gets
// B next.
char32_t FreeSymbol(const ArtSource& source) {
    static const std::u32string kPool = SymbolPool();
    for (const char32_t symbol : kPool) {
        const bool taken = std::any_of(source.legend.begin(), source.legend.end(),
                                       [&](const LegendColour& c) { return c.symbol == symbol; });
        if (!taken)
            return symbol;
    }
    throw KitError({source.origin.file}, "every symbol of the legend is taken");
}

// Searches by attribute, so a colour gets an entry only the first time it is met, and new symbols
// follow the order of the cells, row by row.
void NeedColour(ArtSource& source, std::uint8_t attribute) {
    const bool known = std::any_of(source.legend.begin(), source.legend.end(),
                                   [&](const LegendColour& c) { return c.attribute == attribute; });
    if (!known)
        source.legend.push_back({FreeSymbol(source), attribute});
}

}  // namespace

void ImportCells(ArtSource& source, const Picture& imported, const Picture* under) {
    const int depth = imported.depth;
    // A fresh source has no cells yet and takes whatever depth the import has.
    if (!source.cells.empty() && depth != source.depth) {
        throw KitError({source.origin.file}, "the imported picture has " + std::to_string(depth) +
                                                 " rows, the source " +
                                                 std::to_string(source.depth));
    }
    // Rows count from 1: a top row of 11 with 40 rows ends on row 50 and passes, a top row of 12
    // does not.
    if (source.topRow + depth - 1 > pc::kScreenRows)
        throw KitError({source.origin.file}, "the picture runs past row 50 of the screen");
    // The old cells are set aside because assign overwrites them, and the loop still has to ask
    // which were kept.
    std::vector<SourceCell> kept = std::move(source.cells);
    source.width = pc::kScreenColumns;
    source.depth = depth;
    source.cells.assign(imported.cells.size(), SourceCell{});
    for (std::size_t at = 0; at < imported.cells.size(); ++at) {
        SourceCell& cell = source.cells[at];
        const int row = static_cast<int>(at) / pc::kScreenColumns;
        const int column = static_cast<int>(at) % pc::kScreenColumns;
        // Top rows 11 and 1 put this picture's row 0 on row 10 of the one underneath. Without one,
        // the value is not used.
        const int underRow = source.topRow + row - (under ? under->topRow : 0);
        const std::optional<pc::TextCell>& drawn = imported.cells[at];
        // Tested first, so a place the source keeps undrawn stays so even where the import has a
        // cell.
        if ((!kept.empty() && kept[at].source == CellSource::Kept) || !drawn) {
            cell.source = CellSource::Kept;
        } else if (under && underRow >= 0 && underRow < under->depth &&
                   under->At(underRow, column) == drawn) {
            // Here drawn holds a cell, so an undrawn cell underneath cannot have matched;
            // ResolvePicture would refuse a '.' over one.
            cell.source = CellSource::Under;
        } else {
            cell.cell = *drawn;
            NeedColour(source, drawn->attribute);
        }
    }
}

}  // namespace mkv::kit
