#pragma once
// The 80 x 50 picture drawn at the terminal's top-left through curses. It keeps the frame it
// last sent and sends only the rows that changed (curses then sends only the cells that did).

#include <array>
#include <cstdint>
#include <string_view>

#include "pc/text_cell.h"

namespace mkv::host {

class Presenter {
  public:
    // Needs curses running; the colours are set up for what the terminal takes.
    Presenter(bool directColour, int paletteColours);

    void Draw(const pc::VideoBytes& cells);
    // Everything again, as after a resize or coming back from a stop: the terminal's screen
    // is no longer known.
    void Repaint(const pc::VideoBytes& cells);
    // Text on a cleared screen, line by line, in the terminal's own colours; the next Draw
    // sends the whole picture.
    void ShowNotice(std::string_view text);

  private:
    struct Style {
        unsigned attributes = 0;
        int pair = 0;
    };
    void DrawRow(const pc::VideoBytes& cells, int row);
    Style StyleFor(std::uint8_t attribute, bool directColour, int paletteColours) const;

    std::array<Style, 256> styles_{};
    pc::VideoBytes last_{};
    bool lastKnown_ = false;
};

}  // namespace mkv::host
