/*
 * Turns VGA colours and text attributes into the numbers and attributes a terminal understands.
 * RenditionOf splits the attribute and picks one of three ways by the terminal's depth, using
 * DirectColourNumber or AnsiIndexOf for the colours.
 */
#include "host/terminal/text_colours.h"

#include <algorithm>
#include <array>

namespace mkv::host {

namespace {

constexpr std::array<std::uint32_t, 16> kVgaPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

}  // namespace

int AnsiIndexOf(int vgaColour) {
    const int blue = vgaColour & 1;
    const int green = (vgaColour >> 1) & 1;
    const int red = (vgaColour >> 2) & 1;
    // Bit 3, the brightness, stays in place: VGA 12, bright red, becomes 9.
    return (vgaColour & 8) | blue << 2 | green << 1 | red;
}

std::uint32_t VgaRgbOf(int vgaColour) {
    return kVgaPalette[static_cast<std::size_t>(vgaColour & 15)];
}

int DirectColourNumber(int vgaColour) {
    constexpr std::uint32_t kFirstRgbNumber = 8;
    return static_cast<int>(std::max(VgaRgbOf(vgaColour), kFirstRgbNumber));
}

std::optional<std::string> DirectColourType(std::string_view term, std::string_view colorterm) {
    if (colorterm != "truecolor" && colorterm != "24bit")
        return std::nullopt;
    if (term.ends_with("-direct"))
        return std::nullopt;
    // Only the part before the first dash is kept, so "xterm-256color" gives "xterm-direct".
    // Whether such an entry exists is for the caller to find out.
    const auto dash = term.find('-');
    return std::string(term.substr(0, dash)) + "-direct";
}

Rendition RenditionOf(std::uint8_t attribute, ColourDepth depth) {
    constexpr std::uint8_t kBlinkBit = 0x80;
    const int foreground = attribute & 0x0F;
    const int background = (attribute >> 4) & 0x07;
    Rendition rendition;
    rendition.blink = (attribute & kBlinkBit) != 0;
    // Both numbers stay at -1 here, the terminal's own colours.
    if (depth.paletteColours == 0 && !depth.direct) {
        rendition.bold = foreground >= 8;
        rendition.reverse = background != 0;
        return rendition;
    }
    if (depth.direct) {
        rendition.foreground = DirectColourNumber(foreground);
        rendition.background = DirectColourNumber(background);
        return rendition;
    }
    rendition.foreground = AnsiIndexOf(foreground);
    rendition.background = AnsiIndexOf(background);
    // Yellow, VGA 14, is ANSI 11 and becomes bold 3. The background has three bits and never needs
    // this.
    if (depth.paletteColours < 16 && foreground >= 8) {
        rendition.bold = true;
        rendition.foreground -= 8;
    }
    return rendition;
}

}  // namespace mkv::host
