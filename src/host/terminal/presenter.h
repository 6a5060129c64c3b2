#pragma once
// The 80 x 50 picture at the terminal's top-left, written through terminfo. Each change goes
// out as the fewest bytes found: the cells that differ from what the terminal shows, after a
// scroll of the band that moved where that costs less, within left and right margins where
// the terminal has them. The caller sends what Output holds, in one write.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/terminal/screen_writer.h"
#include "host/terminal/scroll_finder.h"
#include "host/terminal/terminal_bytes.h"
#include "host/terminal/terminfo.h"
#include "host/terminal/text_colours.h"
#include "pc/text_cell.h"

namespace mkv::host {

class Presenter {
  public:
    // The terminfo entry must outlive the presenter.
    Presenter(const Terminfo& terminfo, ColourDepth depth);
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // The terminal's size now; its screen is no longer known, so the next Draw sends the whole
    // picture (as after a resize, or coming back from a stop).
    void Resize(int columns, int rows);
    // The terminal answered that it has left and right margins.
    void UseMargins() { writer_.UseMargins(); }

    // The picture to show from now on; Draw sends it.
    void Take(const pc::VideoBytes& cells);
    bool HasPicture() const { return taken_; }
    // Brings the terminal to the picture taken.
    void Draw();
    void Draw(const pc::VideoBytes& cells) {
        Take(cells);
        Draw();
    }
    // Text on a cleared screen, line by line, in the terminal's own colours; the next Draw
    // sends the whole picture.
    void ShowNotice(std::string_view text);

    // The bytes still to be sent; whoever sends them empties it.
    std::string& Output() { return writer_.Output(); }

  private:
    void Change(const Picture& want);
    static void SendCheapest(ScreenWriter& writer, const Picture& want);

    TerminalBytes bytes_;
    ScreenWriter writer_;
    Picture want_{};  // the last cells taken
    bool taken_ = false;
    bool known_ = false;
    std::optional<ScrollCandidate>
        lastScroll_;  // the band scrolled last, while it is the latest change
};

}  // namespace mkv::host
