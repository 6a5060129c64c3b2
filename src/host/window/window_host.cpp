#include "host/window/window_host.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <thread>

#include "host/common/time_of_day.h"
#include "host/common/transcript.h"
#include "host/common/write_all.h"
#include "host/window/sdl_input.h"
#include "raster/blink.h"
#include "raster/raster.h"

namespace mkv::host {

namespace {

constexpr const char* kTitle = "MURKVALE";

void Hint(const char* why) {
    WriteAll(STDERR_FILENO, std::string("murkvale: cannot open a window: ") + why +
                                "; without --window the reader runs in the terminal\n");
}

// The display drivers to try, by what the environment names: never SDL's last resort, a
// window nobody sees (its offscreen driver). None without a display; a driver named in
// SDL_VIDEODRIVER is taken as it stands.
std::optional<const char*> DisplayDrivers() {
    const auto named = [](const char* variable) {
        const char* value = SDL_getenv(variable);
        return value != nullptr && *value != '\0';
    };
    if (named("SDL_VIDEODRIVER"))
        return nullptr;
    if (named("WAYLAND_DISPLAY"))
        return "wayland,x11";
    if (named("DISPLAY"))
        return "x11";
    return std::nullopt;
}

// Rounded up, so that a wait never ends before its time.
int MillisecondsUntil(pc::SteadyTime when, pc::SteadyTime now) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(when - now).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 24LL * 3600 * 1000));
}

}  // namespace

WindowHost::WindowHost() = default;

WindowHost::~WindowHost() {
    Quit();
}

bool WindowHost::OpenDisplay() {
    if (window_ != nullptr)
        return true;
    // The ending signals are ours (EndingSignals); a reader lets the screen saver run; the
    // picture is drawn on the CPU and copied, so no GPU driver (and none of its threads).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const auto drivers = DisplayDrivers();
    if (!drivers) {
        Hint("no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
        return false;
    }
    if (*drivers != nullptr)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, *drivers);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        Hint(SDL_GetError());
        return false;
    }
    SDL_Rect desktop{0, 0, 0, 0};
    SDL_GetDisplayUsableBounds(0, &desktop);
    const raster::PictureSize size =
        raster::ScaledSize(LargestScale(desktop.w, desktop.h, aspect_), aspect_);
    window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                               size.height, SDL_WINDOW_RESIZABLE);
    if (window_ == nullptr) {
        Hint(SDL_GetError());
        SDL_Quit();
        return false;
    }
    const raster::PictureSize smallest = raster::ScaledSize(1, aspect_);
    SDL_SetWindowMinimumSize(window_, smallest.width, smallest.height);
    wakeEvent_ = SDL_RegisterEvents(1);
    if (wakeEvent_ == static_cast<std::uint32_t>(-1))
        wakeEvent_ = SDL_USEREVENT;
    signals_.WakeWith(wakeEvent_);
    openedAt_ = SteadyNow();
    Draw();
    return true;
}

void WindowHost::Present(const pc::VideoBytes& cells, std::optional<pc::CellPosition> mouseCursor) {
    Attend();
    cells_ = cells;
    mouseCursor_ = mouseCursor;
    Draw();
    // While the program draws without waiting, the window still answers its desktop; the
    // input stays queued for the next wait.
    SDL_PumpEvents();
}

void WindowHost::CloseDisplay(std::string_view transcript) {
    Quit();
    // What the program wrote on its screen (the failure report) stays readable in the shell.
    if (!transcript.empty() && isatty(STDOUT_FILENO))
        WriteAll(STDOUT_FILENO, TranscriptText(transcript));
}

void WindowHost::WaitForEvent(std::optional<pc::SteadyTime> deadline, pc::InputSink& input) {
    Attend();
    if (window_ == nullptr) {
        // No window, no input: only time can pass.
        if (!deadline)
            throw pc::Interrupted{pc::kDisplayClosed};
        std::this_thread::sleep_until(*deadline);
        return;
    }
    for (;;) {
        std::optional<pc::SteadyTime> wake = deadline;
        if (const auto blink = NextBlinkChange())
            wake = wake ? std::min(*wake, *blink) : *blink;
        SDL_Event event;
        int got = wake ? SDL_WaitEventTimeout(&event, MillisecondsUntil(*wake, SteadyNow()))
                       : SDL_WaitEvent(&event);
        if (!got && !wake)
            throw pc::Interrupted{SIGHUP};  // the display is gone
        int delivered = 0;
        while (got) {
            delivered += Handle(event, input);
            got = SDL_PollEvent(&event);
        }
        Attend();
        if (BlinkVisibleNow() != blinkVisible_)
            Draw();
        if (delivered > 0 || (deadline && SteadyNow() >= *deadline))
            return;
    }
}

pc::SteadyTime WindowHost::SteadyNow() {
    return std::chrono::steady_clock::now();
}

std::chrono::milliseconds WindowHost::TimeOfDay() {
    return LocalTimeOfDay();
}

bool WindowHost::StdoutRedirected() {
    return !isatty(STDOUT_FILENO);
}

void WindowHost::WriteStdout(std::string_view bytes) {
    WriteAll(STDOUT_FILENO, bytes);
}

void WindowHost::Attend() const {
    if (const int signal = signals_.Taken())
        throw pc::Interrupted{signal};
}

int WindowHost::Handle(const SDL_Event& event, pc::InputSink& input) {
    switch (event.type) {
        case SDL_QUIT:
            throw pc::Interrupted{pc::kDisplayClosed};
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    throw pc::Interrupted{pc::kDisplayClosed};
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_EXPOSED:
                    Draw();
                    break;
                case SDL_WINDOWEVENT_LEAVE:
                    pointerInWindow_ = false;
                    ShowPointer();
                    break;
                default:
                    break;
            }
            return 0;
        case SDL_KEYDOWN:
            return HandleKey(event.key, input);
        case SDL_TEXTINPUT:
            return DeliverText(event.text.text, input);
        case SDL_MOUSEMOTION:
            return PointerAt(event.motion.x, event.motion.y, input);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int moved = PointerAt(event.button.x, event.button.y, input);
            const auto button = DriverButtonOf(event.button.button);
            if (!button)
                return moved;
            input.MouseButton(*button, event.type == SDL_MOUSEBUTTONDOWN);
            return moved + 1;
        }
        case SDL_MOUSEWHEEL:
            return DeliverWheel(event.wheel, input);
        default:
            return 0;  // the signals' wake-up among them: Attend acts on it
    }
}

int WindowHost::HandleKey(const SDL_KeyboardEvent& key, pc::InputSink& input) {
    const SDL_Keycode code = key.keysym.sym;
    if (code == SDLK_RETURN && (key.keysym.mod & KMOD_ALT)) {
        if (!key.repeat) {
            const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
            SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
        return 0;
    }
    if (code == SDLK_F12) {
        if (!key.repeat)
            ToggleAspect();
        return 0;
    }
    const auto named = NamedKeyOf(code);
    if (!named)
        return 0;  // characters come as text
    input.KeyTyped(KeyWordFor(*named));
    return 1;
}

int WindowHost::PointerAt(int x, int y, pc::InputSink& input) {
    pointerInWindow_ = true;
    pointerX_ = x;
    pointerY_ = y;
    ShowPointer();
    const DriverPoint point = DriverPosition(place_, x, y);
    input.MouseMoved(point.x, point.y);
    return 1;
}

void WindowHost::ToggleAspect() {
    aspect_ = !aspect_;
    const auto flags = SDL_GetWindowFlags(window_);
    if (!(flags & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED))) {
        // The window follows the picture at its scale, as far as the desktop has room.
        SDL_Rect desktop{0, 0, 0, 0};
        SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window_), &desktop);
        const int scale = std::min(place_.scale, LargestScale(desktop.w, desktop.h, aspect_));
        const raster::PictureSize size = raster::ScaledSize(scale, aspect_);
        const raster::PictureSize smallest = raster::ScaledSize(1, aspect_);
        SDL_SetWindowMinimumSize(window_, raster::kScreenWidth, raster::kScreenHeight);
        SDL_SetWindowSize(window_, size.width, size.height);
        SDL_SetWindowMinimumSize(window_, smallest.width, smallest.height);
    }
    Draw();
}

void WindowHost::Draw() {
    SDL_Surface* surface = window_ != nullptr ? SDL_GetWindowSurface(window_) : nullptr;
    if (surface == nullptr)
        return;
    place_ = PlacePicture(surface->w, surface->h, aspect_);
    blinkVisible_ = BlinkVisibleNow();
    raster::Image picture = raster::Scale(raster::Rasterize(cells_, {blinkVisible_, mouseCursor_}),
                                          place_.scale, aspect_);
    // The raster's 0xRRGGBB words are SDL's RGB888.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        picture.pixels.data(), picture.width, picture.height, 32,
        picture.width * static_cast<int>(sizeof(raster::Rgb)), SDL_PIXELFORMAT_RGB888);
    if (source == nullptr)
        return;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    SDL_Rect where{place_.x, place_.y, picture.width, picture.height};
    SDL_BlitSurface(source, nullptr, surface, &where);
    SDL_FreeSurface(source);
    SDL_UpdateWindowSurface(window_);
    ShowPointer();
}

bool WindowHost::BlinkVisibleNow() {
    return raster::BlinkVisibleAt(SteadyNow() - openedAt_);
}

std::optional<pc::SteadyTime> WindowHost::NextBlinkChange() {
    if (!raster::AnyCellBlinks(cells_))
        return std::nullopt;
    const auto edge = raster::NextBlinkEdge(SteadyNow() - openedAt_);
    return openedAt_ + std::chrono::duration_cast<pc::SteadyTime::duration>(edge);
}

void WindowHost::ShowPointer() {
    // The driver's cursor stands in for the pointer over the picture while the program shows it.
    const bool hide = mouseCursor_ && pointerInWindow_ && OverPicture(place_, pointerX_, pointerY_);
    SDL_ShowCursor(hide ? SDL_DISABLE : SDL_ENABLE);
}

void WindowHost::Quit() {
    if (window_ == nullptr)
        return;
    signals_.StopWaking();
    // Hidden, not destroyed, and SDL left up: on X11, SDL 2.26 wakes its own event wait with an
    // event sent to the window over a second connection, and one still on its way when the
    // window is destroyed ends the process with status 1 instead of the reader's own (BadWindow
    // from Xlib's handler, in about a third of the closes on a loaded machine). The process ends
    // right after and takes the window with it.
    SDL_HideWindow(window_);
    window_ = nullptr;
}

}  // namespace mkv::host
