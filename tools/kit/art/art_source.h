#pragma once
// A picture source as the art/ folder keeps it: a few header lines, a legend of colours, a
// grid of glyphs (code page 437 in their Unicode forms) and a grid of colour symbols, one
// character a cell, and for the menu frame a grid of hot-spot letters. art/README.md gives
// the format with an example.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pc/text_cell.h"

namespace mkv::kit {

// Where a cell of a picture comes from.
enum class CellSource : std::uint8_t {
    Drawn,  // the source's own glyph and colour
    Under,  // the same cell of the picture this one is drawn over ('.')
    Kept,   // not drawn: the screen keeps what it held ('-'), only at the end of a row
};

struct SourceCell {
    CellSource source = CellSource::Drawn;
    pc::TextCell cell;
    bool operator==(const SourceCell&) const = default;
};

struct LegendColour {
    char32_t symbol = 0;
    std::uint8_t attribute = 0;  // blink x 128 + background x 16 + foreground
    bool operator==(const LegendColour&) const = default;
};

inline constexpr char32_t kUnderSymbol = U'.';
inline constexpr char32_t kKeptSymbol = U'-';
inline constexpr char kNoHotSpot = '.';

// Where a source was read from, for messages that point into it. Not part of the picture:
// two sources that draw the same are equal wherever they came from.
struct SourceOrigin {
    std::string file;
    int attributesLine = 0;  // the line of the attribute grid's first row, from 1
    int hotspotsLine = 0;    // the same for the hot-spot grid
    bool operator==(const SourceOrigin&) const { return true; }
};

struct ArtSource {
    std::vector<std::string> notes;  // the comment lines the file opens with, '#' included
    std::string name;                // the picture's name in the program, e.g. MenuFrame
    int width = 0;
    int depth = 0;
    int topRow = 1;    // screen row of the picture's first row
    std::string over;  // the source whose cells '.' takes, relative to this file; may be empty
    std::vector<LegendColour> legend;
    std::vector<SourceCell> cells;      // depth rows of width cells
    std::vector<std::string> hotspots;  // depth rows of width bytes ('.', 'A'-'Z'), or none
    SourceOrigin origin;

    bool operator==(const ArtSource&) const = default;

    SourceCell& At(int row, int column) { return cells[Index(row, column)]; }
    const SourceCell& At(int row, int column) const { return cells[Index(row, column)]; }

  private:
    std::size_t Index(int row, int column) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(column);
    }
};

// An empty source with a header: the name must be an identifier and the row 1 to 50; a
// UsageError otherwise.
ArtSource NewArtSource(std::string_view name, std::string_view row, std::string_view over);
// Throws KitError at the line and column in `fileName`.
ArtSource ParseArtSource(std::string_view text, std::string_view fileName);
// The source's text; what ParseArtSource reads back as the same source.
std::string FormatArtSource(const ArtSource& source);
// "white on light grey", "white on blue, blinking".
std::string ColourName(std::uint8_t attribute);

}  // namespace mkv::kit
