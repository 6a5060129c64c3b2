/*
 * Runs an Xvfb server as a child process and acts on its windows through an Xlib connection.
 * VirtualDisplay yields a display name once the server reports its number, and XClient connects by
 * that name. WaitForWindow supplies the WindowBox that the window operations take, holding the
 * position and size at the moment it was found. Input goes through XTest to whatever has the focus
 * or lies under the pointer, so Focus comes before TapKey and MovePointer before Click.
 */
#include "e2e/x_display.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <thread>
#include <vector>

// POSIX leaves this declaration to the program; the server inherits the environment through it.
extern char** environ;

namespace mkv::testing {

// Blocks until the server has written its number or closed the pipe. On failure name_ stays empty,
// which is what Running reports.
VirtualDisplay::VirtualDisplay() {
    int ready[2];
    if (pipe(ready) != 0)
        return;
    const std::string fd = std::to_string(ready[1]);
    // Clients reach it through its local socket only.
    std::vector<std::string> arguments = {"Xvfb", "-displayfd",   fd,          "-screen",
                                          "0",    "1280x1024x24", "-nolisten", "tcp"};
    // These pointers refer into the strings of arguments, which must stay alive and unchanged
    // until the spawn; the null entry ends the list.
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child keeps just the write end, whose descriptor number it was given on its command
    // line.
    posix_spawn_file_actions_addclose(&actions, ready[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawnp(&server_, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must go before reading: while it is open, a server that
    // dies early would never produce end of file and the read would block for good.
    close(ready[1]);
    if (spawned != 0) {
        // After a failed spawn the pid is unspecified, so -1 keeps the destructor from signalling
        // an unrelated process.
        server_ = -1;
        close(ready[0]);
        return;
    }
    // The server writes its display number once it takes connections.
    std::string number;
    char c = 0;
    while (read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    close(ready[0]);
    // Reading "99" and a newline gives ":99". End of file with no digits leaves the name empty,
    // but server_ stays set so the destructor still reaps the child.
    if (!number.empty())
        name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
    if (server_ <= 0)
        return;
    kill(server_, SIGTERM);
    int status = 0;
    // Waiting collects the exit status, so no zombie remains and the server is gone when the
    // destructor returns.
    waitpid(server_, &status, 0);
}

struct XClient::Connection {
    Display* display;
};

XClient::XClient(const std::string& display) {
    if (Display* opened = XOpenDisplay(display.c_str()))
        connection_ = std::make_unique<Connection>(Connection{opened});
}

XClient::~XClient() {
    if (connection_)
        XCloseDisplay(connection_->display);
}

namespace {

// The mapped top-level window of the title, if one shows now.
std::optional<WindowBox> FindWindow(Display* display, const std::string& title) {
    const Window root = DefaultRootWindow(display);
    Window rootReturn = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    // Direct children of the root are enough here as long as no window manager wraps windows in
    // frames of its own.
    if (!XQueryTree(display, root, &rootReturn, &parent, &children, &count))
        return std::nullopt;
    std::optional<WindowBox> found;
    // The search ends through the loop condition rather than a return, so the name and the child
    // list are freed on a match too.
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        XWindowAttributes attributes{};
        const bool named = XFetchName(display, children[i], &name) && name != nullptr;
        if (named && title == name && XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable) {
            WindowBox box{children[i], 0, 0, attributes.width, attributes.height};
            Window child = 0;
            // Turns the window's own origin into root coordinates, which MovePointer adds its
            // offsets to.
            XTranslateCoordinates(display, children[i], root, 0, 0, &box.x, &box.y, &child);
            found = box;
        }
        if (name != nullptr)
            XFree(name);
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

}  // namespace

std::optional<WindowBox> XClient::WaitForWindow(const std::string& title,
                                                std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
        // The first look comes before any sleep, so a window already showing is returned at once.
        if (auto found = FindWindow(connection_->display, title))
            return found;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

raster::Image XClient::Capture(const WindowBox& window) {
    Display* display = connection_->display;
    // The area is relative to the window and uses the size stored in the box, so a later resize is
    // not followed.
    XImage* image = XGetImage(display, window.id, 0, 0, static_cast<unsigned>(window.width),
                              static_cast<unsigned>(window.height), AllPlanes, ZPixmap);
    raster::Image pixels{window.width, window.height, {}};
    if (image == nullptr)
        return {};
    pixels.pixels.reserve(static_cast<std::size_t>(window.width) * window.height);
    // Pixels are stored row by row from the top, left to right.
    for (int y = 0; y < window.height; ++y) {
        for (int x = 0; x < window.width; ++x) {
            // The 24-bit visual of the virtual screen is 0xRRGGBB, as the raster's colours are.
            pixels.pixels.push_back(static_cast<raster::Rgb>(XGetPixel(image, x, y) & 0xFFFFFF));
        }
    }
    XDestroyImage(image);
    return pixels;
}

void XClient::Focus(const WindowBox& window) {
    Display* display = connection_->display;
    XSetInputFocus(display, window.id, RevertToParent, CurrentTime);
    XSync(display, False);
}

void XClient::MovePointer(const WindowBox& window, int x, int y) {
    Display* display = connection_->display;
    // XTest takes screen coordinates: with the window at (100, 50), point (10, 20) becomes (110,
    // 70). The -1 means the screen the pointer is on.
    XTestFakeMotionEvent(display, -1, window.x + x, window.y + y, CurrentTime);
    XSync(display, False);
}

void XClient::TapKey(unsigned long keysym) {
    Display* display = connection_->display;
    // A keycode names a physical key and no modifier is pressed, so a keysym that needs Shift
    // would give the unshifted key.
    const KeyCode code = XKeysymToKeycode(display, keysym);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    // XSync sends the press and waits for the server to process it; without it the press could sit
    // in Xlib's buffer through the sleep and arrive together with the release.
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XSync(display, False);
}

void XClient::Click(std::chrono::milliseconds held) {
    Display* display = connection_->display;
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XSync(display, False);
    std::this_thread::sleep_for(held);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
}

bool XClient::PointerVisible() {
    Display* display = connection_->display;
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (image == nullptr)
        return false;
    bool visible = false;
    // Each pixel is ARGB in its low 32 bits, so 0xFF000000 counts as visible and 0x00FFFFFF does
    // not. One pixel that is not fully transparent is enough.
    for (std::size_t at = 0; at < std::size_t{image->width} * image->height; ++at) {
        visible |= (image->pixels[at] >> 24) != 0;  // alpha
    }
    // The pixels share the image's allocation, so this single call frees both.
    XFree(image);
    return visible;
}

void XClient::RequestClose(const WindowBox& window) {
    Display* display = connection_->display;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window.id;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    // Format 32 selects the data.l array, where the protocol atom and its timestamp go.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window. That client decides how to respond; the server does not destroy the window.
    XSendEvent(display, window.id, False, NoEventMask, &event);
    XSync(display, False);
}

}  // namespace mkv::testing
