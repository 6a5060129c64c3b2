#include "host/terminal/presenter.h"

#include <cwchar>

#include "host/terminal/curses_include.h"
#include "host/terminal/text_colours.h"
#include "pc/cp437.h"

namespace mkv::host {

namespace {

constexpr std::uint8_t kBlinkBit = 0x80;

}  // namespace

Presenter::Presenter(bool directColour, int paletteColours) {
    for (int attribute = 0; attribute < 256; ++attribute) {
        styles_[static_cast<std::size_t>(attribute)] =
            StyleFor(static_cast<std::uint8_t>(attribute), directColour, paletteColours);
    }
}

// Blink is kept as blink, as the PC shows bit 7 in its text mode; the background stays one of
// the eight dark colours. A terminal of only eight colours shows the bright ones as bold.
Presenter::Style Presenter::StyleFor(std::uint8_t attribute, bool directColour,
                                     int paletteColours) const {
    const int foreground = attribute & 0x0F;
    const int background = (attribute >> 4) & 0x07;
    Style style;
    if (attribute & kBlinkBit)
        style.attributes |= A_BLINK;
    if (paletteColours == 0) {
        if (foreground >= 8)
            style.attributes |= A_BOLD;
        if (background != 0)
            style.attributes |= A_REVERSE;
        return style;
    }
    int cursesForeground = AnsiIndexOf(foreground);
    int cursesBackground = AnsiIndexOf(background);
    if (directColour) {
        cursesForeground = DirectColourNumber(foreground);
        cursesBackground = DirectColourNumber(background);
    } else if (paletteColours < 16 && foreground >= 8) {
        style.attributes |= A_BOLD;
        cursesForeground -= 8;
    }
    style.pair = alloc_pair(cursesForeground, cursesBackground);
    if (style.pair < 0)
        style.pair = 0;
    return style;
}

void Presenter::DrawRow(const pc::VideoBytes& cells, int row) {
    std::array<cchar_t, pc::kScreenColumns> line{};
    for (int column = 1; column <= pc::kScreenColumns; ++column) {
        const pc::TextCell cell = pc::CellAt(cells, row, column);
        const Style& style = styles_[cell.attribute];
        const wchar_t glyph[2] = {static_cast<wchar_t>(pc::Cp437ToUnicode(cell.character)), 0};
        int pair = style.pair;
        setcchar(&line[static_cast<std::size_t>(column - 1)], glyph, style.attributes, 0, &pair);
    }
    // Written without moving the cursor, so the bottom-right cell scrolls nothing; curses
    // sends that corner with its own care when it is the terminal's last cell.
    mvwadd_wchnstr(stdscr, row - 1, 0, line.data(), pc::kScreenColumns);
}

void Presenter::Draw(const pc::VideoBytes& cells) {
    for (int row = 1; row <= pc::kScreenRows; ++row) {
        const auto begin = cells.begin() + static_cast<long>(pc::CellOffset(row, 1));
        const auto lastBegin = last_.begin() + static_cast<long>(pc::CellOffset(row, 1));
        if (!lastKnown_ || !std::equal(begin, begin + pc::kRowBytes, lastBegin)) {
            DrawRow(cells, row);
        }
    }
    last_ = cells;
    lastKnown_ = true;
    refresh();
}

void Presenter::Repaint(const pc::VideoBytes& cells) {
    lastKnown_ = false;
    clearok(curscr, TRUE);
    Draw(cells);
}

void Presenter::ShowNotice(std::string_view text) {
    lastKnown_ = false;
    erase();
    int row = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        mvaddnstr(row++, 0, line.data(), static_cast<int>(line.size()));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    refresh();
}

}  // namespace mkv::host
