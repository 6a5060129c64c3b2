#pragma once
// The PC's screen on a page, as the window shows it: the raster's picture at the largest whole
// scale the page has room for, 4:3 by default (F12 or the page's button turns the stretch off
// and on), drawn on the page's canvas. Keys, the pointer over the canvas, its buttons and the
// wheel reach the PC as the window's do. A wait hands the page back to the browser until the
// next input, the deadline or the next blink: an idle reader sets no timer of its own, and
// one that watches the clock none shorter than its tick. The page object the JavaScript side
// gives (murkvale-page.js) does the drawing, the listening and the ending screen.

#include <optional>

#include "host/web/browser_input.h"
#include "pc/host.h"

namespace mkv::host {

class WebHost final : public pc::Host {
  public:
    // pc::Host
    bool OpenDisplay() override;
    void Present(const pc::VideoBytes& cells, std::optional<pc::CellPosition> mouseCursor) override;
    // The page's ending screen: the transcript (the failure report), and a way to read again.
    void CloseDisplay(std::string_view transcript) override;
    void WaitForEvent(std::optional<pc::SteadyTime> deadline, pc::InputSink& input) override;
    pc::SteadyTime SteadyNow() override;
    std::chrono::milliseconds TimeOfDay() override;
    bool HasMouse() override { return true; }
    bool StdinRedirected() override { return false; }
    bool StdoutRedirected() override { return false; }
    // The browser's console: a page has no standard output of its own.
    void WriteStdout(std::string_view bytes) override;

    // The ending screen after an error inside the reader itself.
    static void EndWithInternalError(std::string_view what);

  private:
    // Hands the page's queued input to the PC; gives how many inputs it handed on.
    int Deliver(pc::InputSink& input);
    void Draw();
    bool BlinkVisibleNow();
    // When the picture next changes by itself: the next blink edge, while a cell blinks and
    // the page is seen.
    std::optional<pc::SteadyTime> NextBlinkChange();

    bool open_ = false;
    pc::SteadyTime openedAt_{};
    pc::VideoBytes cells_{};
    std::optional<pc::CellPosition> mouseCursor_;
    bool aspect_ = true;
    bool blinkVisible_ = true;  // the phase the picture shows
    WheelNotches wheel_;
};

}  // namespace mkv::host
