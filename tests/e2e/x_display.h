#pragma once
// A virtual X display (Xvfb) for the window tests, and a client of it that does what a user
// and a window manager would: finds a window by its title, looks at its pixels, moves the
// pointer and sees whether it shows, types and clicks (through the XTest extension), and asks a
// window to close.

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "raster/raster.h"

namespace mkv::testing {

class VirtualDisplay {
  public:
    // A display of its own, on the first free display number; none when Xvfb cannot start.
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool Running() const { return !name_.empty(); }
    const std::string& Name() const { return name_; }  // ":N", for DISPLAY

  private:
    pid_t server_ = -1;
    std::string name_;
};

struct WindowBox {
    unsigned long id = 0;
    int x = 0;  // on the screen
    int y = 0;
    int width = 0;
    int height = 0;
};

class XClient {
  public:
    explicit XClient(const std::string& display);
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    bool Connected() const { return connection_ != nullptr; }
    // The mapped top-level window of this title, once it shows; none after the timeout.
    std::optional<WindowBox> WaitForWindow(const std::string& title,
                                           std::chrono::milliseconds timeout);
    // Its pixels as they are on screen now.
    raster::Image Capture(const WindowBox& window);
    void Focus(const WindowBox& window);

    // A point in the window.
    void MovePointer(const WindowBox& window, int x, int y);
    void TapKey(unsigned long keysym);
    // Button 1 pressed, held for the time, released.
    void Click(std::chrono::milliseconds held);
    // Whether the pointer shows anything where it is (XFixes' cursor image).
    bool PointerVisible();
    // What a window manager sends for the close button (WM_DELETE_WINDOW).
    void RequestClose(const WindowBox& window);

  private:
    struct Connection;  // Xlib's, kept out of the tests' namespace (its macros clash)
    std::unique_ptr<Connection> connection_;
};

}  // namespace mkv::testing
