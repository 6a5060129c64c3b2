#pragma once
// The PC's screen in a window, as a VGA showed it (through the raster): the window opens at
// the largest whole scale that fits the desktop, 4:3 by default; F12 turns the stretch off and
// on, Alt+Enter fills the screen, and the window can be resized. Keys, the pointer, its
// buttons and the wheel reach the PC as the terminal's do. The window's close button ends the
// reader as its own end does.

#include <cstdint>
#include <optional>

#include "host/common/picture_place.h"
#include "host/window/ending_signals.h"
#include "pc/host.h"

struct SDL_Window;
struct SDL_KeyboardEvent;
union SDL_Event;

namespace mkv::host {

class WindowHost final : public pc::Host {
  public:
    WindowHost();
    ~WindowHost() override;
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // pc::Host
    bool OpenDisplay() override;
    void Present(const pc::VideoBytes& cells, std::optional<pc::CellPosition> mouseCursor) override;
    void CloseDisplay(std::string_view transcript) override;
    void WaitForEvent(std::optional<pc::SteadyTime> deadline, pc::InputSink& input) override;
    pc::SteadyTime SteadyNow() override;
    std::chrono::milliseconds TimeOfDay() override;
    bool HasMouse() override { return true; }
    // Keys come from the window: without it there is no keyboard to wait for.
    bool StdinRedirected() override { return window_ == nullptr; }
    bool StdoutRedirected() override;
    void WriteStdout(std::string_view bytes) override;

  private:
    // An ending signal that came meanwhile throws Interrupted.
    void Attend() const;
    // Hands an event's input to the PC; gives how many events it handed on.
    int Handle(const SDL_Event& event, pc::InputSink& input);
    int HandleKey(const SDL_KeyboardEvent& key, pc::InputSink& input);
    int PointerAt(int x, int y, pc::InputSink& input);
    void ToggleAspect();
    // Draws the picture as the cells, the cursor and the blink phase are now.
    void Draw();
    bool BlinkVisibleNow();
    // When the picture next changes by itself: the next blink edge, while a cell blinks.
    std::optional<pc::SteadyTime> NextBlinkChange();
    void ShowPointer();
    void Quit();

    EndingSignals signals_;
    SDL_Window* window_ = nullptr;
    std::uint32_t wakeEvent_ = 0;
    pc::SteadyTime openedAt_{};
    pc::VideoBytes cells_{};
    std::optional<pc::CellPosition> mouseCursor_;
    bool aspect_ = true;
    bool blinkVisible_ = true;  // the phase the picture shows
    PicturePlace place_;
    bool pointerInWindow_ = false;
    int pointerX_ = 0;
    int pointerY_ = 0;
};

}  // namespace mkv::host
