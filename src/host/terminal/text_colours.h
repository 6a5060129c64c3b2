#pragma once
// The sixteen text colours of the PC and how a terminal is asked for them. Pure, so the
// choices can be tested without a terminal.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mkv::host {

// The terminal's own palette index for a VGA colour 0-15: the PC counts blue, green, red in
// its bits, the ANSI order red, green, blue (VGA 1 blue is ANSI 4, VGA 6 brown is ANSI 3).
int AnsiIndexOf(int vgaColour);
// The VGA palette as 0xRRGGBB, brown included.
std::uint32_t VgaRgbOf(int vgaColour);
// The colour number terminfo's direct-colour entries take for a VGA colour. They read numbers
// below 8 as the terminal's own first eight colours, so true black goes as the next number,
// which no eye tells from it.
int DirectColourNumber(int vgaColour);

// Whether the terminal takes 24-bit colour. Its terminfo entry says so (the RGB flag, or
// 2^24 colours); failing that, COLORTERM does, and then a "-direct" entry of the same family
// is the terminal type to run under. Gives that type, or none to keep the one we have.
std::optional<std::string> DirectColourType(std::string_view term, std::string_view colorterm);

// What a terminal can show of the PC's colours.
struct ColourDepth {
    bool direct = false;     // 24-bit colour
    int paletteColours = 0;  // the palette's size; 0 for a terminal without colour
};

// How a cell is drawn on the terminal: its colour numbers (-1 for the terminal's own) and the
// attributes that stand in where colours are missing.
struct Rendition {
    int foreground = -1;
    int background = -1;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    bool operator==(const Rendition&) const = default;
};

// A PC text attribute as the terminal shows it. Blink stays blink, as the PC shows bit 7 in its
// text mode; the background stays one of the eight dark colours. A terminal of eight colours
// shows the bright ones as bold, one without colour shows them bold and any background but
// black reversed.
Rendition RenditionOf(std::uint8_t attribute, ColourDepth depth);

}  // namespace mkv::host
