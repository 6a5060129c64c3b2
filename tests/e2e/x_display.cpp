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

extern char** environ;

namespace mkv::testing {

VirtualDisplay::VirtualDisplay() {
    int ready[2];
    if (pipe(ready) != 0)
        return;
    const std::string fd = std::to_string(ready[1]);
    // Clients reach it through its local socket only.
    std::vector<std::string> arguments = {"Xvfb", "-displayfd",   fd,          "-screen",
                                          "0",    "1280x1024x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, ready[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawnp(&server_, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ready[1]);
    if (spawned != 0) {
        server_ = -1;
        close(ready[0]);
        return;
    }
    // The server writes its display number once it takes connections.
    std::string number;
    char c = 0;
    while (read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    close(ready[0]);
    if (!number.empty())
        name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
    if (server_ <= 0)
        return;
    kill(server_, SIGTERM);
    int status = 0;
    waitpid(server_, &status, 0);
}

XClient::XClient(const std::string& display) : display_(XOpenDisplay(display.c_str())) {}

XClient::~XClient() {
    if (display_ != nullptr)
        XCloseDisplay(display_);
}

std::optional<WindowBox> XClient::WaitForWindow(const std::string& title,
                                                std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
        const Window root = DefaultRootWindow(display_);
        Window rootReturn = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        std::optional<WindowBox> found;
        if (XQueryTree(display_, root, &rootReturn, &parent, &children, &count)) {
            for (unsigned i = 0; i < count && !found; ++i) {
                char* name = nullptr;
                XWindowAttributes attributes{};
                if (XFetchName(display_, children[i], &name) && name != nullptr && title == name &&
                    XGetWindowAttributes(display_, children[i], &attributes) &&
                    attributes.map_state == IsViewable) {
                    int x = 0;
                    int y = 0;
                    Window child = 0;
                    XTranslateCoordinates(display_, children[i], root, 0, 0, &x, &y, &child);
                    found = WindowBox{children[i], x, y, attributes.width, attributes.height};
                }
                if (name != nullptr)
                    XFree(name);
            }
            if (children != nullptr)
                XFree(children);
        }
        if (found)
            return found;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

raster::Image XClient::Capture(const WindowBox& window) {
    XImage* image = XGetImage(display_, window.id, 0, 0, static_cast<unsigned>(window.width),
                              static_cast<unsigned>(window.height), AllPlanes, ZPixmap);
    raster::Image pixels{window.width, window.height, {}};
    if (image == nullptr)
        return {};
    pixels.pixels.reserve(static_cast<std::size_t>(window.width) * window.height);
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
    XSetInputFocus(display_, window.id, RevertToParent, CurrentTime);
    XSync(display_, False);
}

void XClient::MovePointer(const WindowBox& window, int x, int y) {
    XTestFakeMotionEvent(display_, -1, window.x + x, window.y + y, CurrentTime);
    XSync(display_, False);
}

void XClient::TapKey(unsigned long keysym) {
    const KeyCode code = XKeysymToKeycode(display_, keysym);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XSync(display_, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    XSync(display_, False);
}

void XClient::Click(std::chrono::milliseconds held) {
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XSync(display_, False);
    std::this_thread::sleep_for(held);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XSync(display_, False);
}

bool XClient::PointerVisible() {
    XFixesCursorImage* image = XFixesGetCursorImage(display_);
    if (image == nullptr)
        return false;
    bool visible = false;
    for (std::size_t at = 0; at < std::size_t{image->width} * image->height; ++at) {
        visible |= (image->pixels[at] >> 24) != 0;  // alpha
    }
    XFree(image);
    return visible;
}

void XClient::RequestClose(const WindowBox& window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window.id;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window.id, False, NoEventMask, &event);
    XSync(display_, False);
}

}  // namespace mkv::testing
