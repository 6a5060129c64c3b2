#pragma once
// The terminal's capabilities as its terminfo entry describes them, read once, and the bytes
// each one sends with its parameters filled in.

#include <optional>
#include <string>
#include <string_view>

#include "host/terminal/text_colours.h"

namespace mkv::host {

// The left/right margin mode (DECLRMM), which terminfo does not name: only a terminal that
// answers the mode's query gets it. Switching it off puts the margins back to the whole width.
inline constexpr std::string_view kMarginModeOn = "\x1b[?69h";
inline constexpr std::string_view kMarginModeOff = "\x1b[?69l";

class Terminfo {
  public:
    // The entry for a terminal type, or none when terminfo does not know the type.
    static std::optional<Terminfo> Load(const std::string& type);

    // Fixed strings, empty where the entry has none.
    std::string clear;  // clear the screen, cursor home
    std::string sgr0;   // every attribute and colour off
    std::string bold, blink, rev;
    std::string smcup, rmcup;  // the alternate screen
    std::string civis, cnorm;  // the cursor hidden, shown
    std::string smam, rmam;    // automatic margins on, off
    std::string smir, rmir;    // insert mode on, off
    std::string ich1;          // insert one blank
    std::string cr, cub1, cud1, cuu1;
    std::string ind, ri;  // scroll up, down at the region's edge

    // Strings with parameters: fill them with Param.
    std::string cup, hpa, vpa, cuf, cub, cud, cuu;
    std::string csr;  // the scroll region
    std::string indn, rin, ich;
    std::string rep;  // the glyph before repeated
    std::string setaf, setab;

    bool am = false;    // writing the last column wraps
    bool xenl = false;  // ... only with the next glyph, or ignores a line feed just after
    bool bce = false;   // erased cells take the background colour
    bool msgr = false;  // the cursor may move while attributes are on
    int colours = 0;
    bool rgb = false;        // 24-bit colour numbers
    bool mouse = false;      // the terminal reports the mouse
    int defaultColumns = 0;  // the size a terminal that cannot say its own has
    int defaultRows = 0;

    // The colours the terminal takes, as the entry says: none without both colour strings.
    ColourDepth Colours() const;

    // The capability with its parameters; empty where the entry has none.
    std::string Param(const std::string& capability, int first, int second = 0) const;
};

}  // namespace mkv::host
