/*
 * Runs the PC's screen and input on a web page: queued page events become key and mouse calls on
 * an InputSink, and stored cells become canvas pictures. OpenDisplay has to come first, because
 * Draw does nothing while open_ is false and the blink phase is counted from openedAt_. Present
 * keeps the cells and cursor, so a blink, a resize or a stretch change can redraw without the
 * program. WaitForEvent takes turns between emptying the queue through Deliver and giving the
 * thread up in PageWait.
 */
#include "host/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/common/key_words.h"
#include "host/common/picture_place.h"
#include "host/common/time_of_day.h"
#include "host/common/transcript.h"
#include "raster/blink.h"
#include "raster/raster.h"
#include "raster/scale.h"

namespace mkv::host {

namespace {

// What the page reports, as murkvale-page.js queues it.
enum class PageEvent : int {
    kKey = 1,     // key name
    kMove = 2,    // x, y, shown width, shown height
    kButton = 3,  // x, y, shown width, shown height, button, down
    kWheel = 4,   // delta, unit
    kAspect = 5,  // the stretch turned off or on
    kRedraw = 6,  // the page's size changed, or it is seen again
};
// The event's kind and up to six values. PageNextEvent writes 7 doubles by a literal of its own,
// so the two must change together.
constexpr int kEventFields = 7;
constexpr int kKeyNameBytes = 32;

// The page's side, in murkvale-page.js: Module.page.
// clang-format off
EM_JS(void, PageOpen, (), { Module.page.open(); });
// HEAP32 counts in 4-byte elements, hence the shift: byte address 4096 is element 1024.
EM_JS(void, PageArea, (int* size), {
    const area = Module.page.area();
    HEAP32[size >> 2] = area[0];
    HEAP32[(size >> 2) + 1] = area[1];
});
// The subarray is a view of the program's memory, not a copy, and Draw frees those bytes soon
// after this returns.
EM_JS(void, PageDraw, (const void* rgba, int width, int height), {
    Module.page.draw(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});
EM_JS(void, PagePointerHidden, (int hidden), { Module.page.pointerHidden(hidden !== 0); });
EM_JS(int, PageVisible, (), { return Module.page.visible() ? 1 : 0; });
// Gives 0 once the queue is empty. A field the event lacks is written as 0 and a lacking key as an
// empty string, so nothing is left over from the event before.
EM_JS(int, PageNextEvent, (double* fields, char* key, int keyBytes), {
    const event = Module.page.nextEvent();
    if (!event)
        return 0;
    for (let i = 0; i < 7; ++i)
        HEAPF64[(fields >> 3) + i] = event.fields[i] || 0;
    stringToUTF8(event.key || "", key, keyBytes);
    return 1;
});
EM_ASYNC_JS(void, PageWait, (double milliseconds), { await Module.page.wait(milliseconds); });
EM_ASYNC_JS(void, PageYield, (), { await Module.page.yieldToBrowser(); });
EM_JS(void, PageEnd, (const char* text), { Module.page.end(UTF8ToString(text)); });
// clang-format on

// The raster's 0xRRGGBB words as a canvas takes them: R, G, B and A bytes.
std::vector<std::uint8_t> CanvasBytes(const raster::Image& picture) {
    // Four bytes a pixel: 0x112233 becomes 11, 22, 33, FF in hex, the last being full opacity.
    std::vector<std::uint8_t> bytes(picture.pixels.size() * 4);
    std::size_t at = 0;
    for (const raster::Rgb pixel : picture.pixels) {
        bytes[at++] = static_cast<std::uint8_t>(pixel >> 16);
        bytes[at++] = static_cast<std::uint8_t>(pixel >> 8);
        bytes[at++] = static_cast<std::uint8_t>(pixel);
        bytes[at++] = 0xFF;
    }
    return bytes;
}

// Rounded up, so that a wait never ends before its time.
double MillisecondsUntil(pc::SteadyTime when, pc::SteadyTime now) {
    // With 1.2 ms left this gives 2; a time already past gives 0, never a negative, which
    // WaitForEvent keeps for a wait without end.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(when - now).count();
    return static_cast<double>(std::max<long long>(left, 0));
}

}  // namespace

bool WebHost::OpenDisplay() {
    // A second call while open only redraws; openedAt_ stays, so the blink doesn't jump.
    if (!open_) {
        PageOpen();
        open_ = true;
        openedAt_ = SteadyNow();
    }
    Draw();
    return true;
}

void WebHost::Present(const pc::VideoBytes& cells, std::optional<pc::CellPosition> mouseCursor) {
    // Compared before mouseCursor_ is overwritten, so the page hears only of the cursor appearing
    // or going, not of each move.
    if (mouseCursor.has_value() != mouseCursor_.has_value())
        PagePointerHidden(mouseCursor.has_value() ? 1 : 0);
    cells_ = cells;
    mouseCursor_ = mouseCursor;
    Draw();
    // The page shows the canvas only once the browser has the thread again; a program that
    // draws for a while without waiting gets it back here, at most once a frame.
    PageYield();
}

void WebHost::CloseDisplay(std::string_view transcript) {
    // From here Draw returns at once, so a late redraw event can't paint over the ending screen.
    open_ = false;
    PageEnd(TranscriptText(transcript).c_str());
}

void WebHost::WaitForEvent(std::optional<pc::SteadyTime> deadline, pc::InputSink& input) {
    for (;;) {
        // The queue is emptied before the deadline is looked at, so waiting input is handed on
        // even when the time is already up. Events that give the PC nothing, such as a redraw,
        // don't end the wait.
        if (Deliver(input) > 0)
            return;
        const pc::SteadyTime now = SteadyNow();
        if (deadline && now >= *deadline)
            return;
        // The earlier of the two: with the deadline 50 ms away and a blink edge 20 ms away, the
        // page waits 20, the picture is redrawn and the loop waits again.
        std::optional<pc::SteadyTime> wake = deadline;
        if (const auto blink = NextBlinkChange())
            wake = wake ? std::min(*wake, *blink) : *blink;
        PageWait(wake ? MillisecondsUntil(*wake, now) : -1.0);
        // The wait can end before the blink edge, so the phase is compared with the one last
        // drawn.
        if (open_ && BlinkVisibleNow() != blinkVisible_)
            Draw();
    }
}

pc::SteadyTime WebHost::SteadyNow() {
    return std::chrono::steady_clock::now();
}

std::chrono::milliseconds WebHost::TimeOfDay() {
    return LocalTimeOfDay();
}

void WebHost::WriteStdout(std::string_view bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}

void WebHost::EndWithInternalError(std::string_view what) {
    PageEnd(("murkvale: internal error: " + std::string(what)).c_str());
}

int WebHost::Deliver(pc::InputSink& input) {
    int delivered = 0;
    std::array<double, kEventFields> fields{};
    std::array<char, kKeyNameBytes> key{};
    while (PageNextEvent(fields.data(), key.data(), kKeyNameBytes) != 0) {
        // Cuts the fraction off, which suits every field but the wheel's delta; that one is read
        // from fields directly.
        const auto field = [&](int at) { return static_cast<int>(fields[at]); };
        switch (static_cast<PageEvent>(field(0))) {
            case PageEvent::kKey:
                // A key without a key word is dropped and not counted.
                if (const auto word = KeyOfBrowserKey(key.data())) {
                    input.KeyTyped(*word);
                    ++delivered;
                }
                break;
            case PageEvent::kMove:
            case PageEvent::kButton: {
                // A button event moves the mouse first, so the press lands where the pointer is. A
                // known button therefore counts as two inputs, an unknown one as the move alone.
                const DriverPoint point =
                    CanvasPointToDriver(field(1), field(2), field(3), field(4));
                input.MouseMoved(point.x, point.y);
                ++delivered;
                if (static_cast<PageEvent>(field(0)) == PageEvent::kButton) {
                    if (const auto button = DriverButtonOfBrowser(field(5))) {
                        input.MouseButton(*button, field(6) != 0);
                        ++delivered;
                    }
                }
                break;
            }
            case PageEvent::kWheel: {
                const int notches =
                    wheel_.Add(fields[1], static_cast<WheelNotches::Unit>(field(2)));
                // Negative notches go up: -3 types Up three times. For 0 the arrow is chosen but
                // never typed.
                const pc::KeyWord arrow = KeyWordFor(notches < 0 ? NamedKey::kUp : NamedKey::kDown);
                for (int i = 0; i < std::abs(notches); ++i) input.KeyTyped(arrow);
                delivered += std::abs(notches);
                break;
            }
            case PageEvent::kAspect:
                aspect_ = !aspect_;
                Draw();
                break;
            case PageEvent::kRedraw:
                Draw();
                break;
        }
    }
    return delivered;
}

void WebHost::Draw() {
    if (!open_)
        return;
    std::array<int, 2> area{};
    PageArea(area.data());
    const int scale = LargestScale(area[0], area[1], aspect_);
    // Read once and kept, so that the phase drawn and the phase remembered agree even if an edge
    // passes meanwhile.
    blinkVisible_ = BlinkVisibleNow();
    const raster::Image picture =
        raster::Scale(raster::Rasterize(cells_, {blinkVisible_, mouseCursor_}), scale, aspect_);
    const std::vector<std::uint8_t> bytes = CanvasBytes(picture);
    PageDraw(bytes.data(), picture.width, picture.height);
}

bool WebHost::BlinkVisibleNow() {
    return raster::BlinkVisibleAt(SteadyNow() - openedAt_);
}

std::optional<pc::SteadyTime> WebHost::NextBlinkChange() {
    // A hidden page gets no blink wake-ups; the redraw event when it is seen again brings the
    // picture up to date.
    if (!open_ || !raster::AnyCellBlinks(cells_) || PageVisible() == 0)
        return std::nullopt;
    const auto edge = raster::NextBlinkEdge(SteadyNow() - openedAt_);
    // The edge is counted from the opening, so openedAt_ is added to make it a point on the steady
    // clock.
    return openedAt_ + std::chrono::duration_cast<pc::SteadyTime::duration>(edge);
}

}  // namespace mkv::host
