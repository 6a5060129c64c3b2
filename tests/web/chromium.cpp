/*
 * Starts a browser process with one pipe to it and one from it, and exchanges JSON messages over
 * them. Call numbers a command, writes it and reads until the answer with that number comes;
 * events that arrive meanwhile wait in events_, where WaitForEvent looks first. Both read through
 * Receive, which cuts whole messages out of the byte stream. BrowserPage opens a tab through a
 * Chromium and sends its commands under the tab's session, so the Chromium must outlive the page's
 * use. Nothing here locks: one thread at a time may use a browser and its pages.
 */
#include "web/chromium.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <thread>
#include <vector>

namespace mkv::testing {

namespace {

using Clock = std::chrono::steady_clock;

// The limit for one command's answer, and for a new page's load event.
constexpr auto kCallTimeout = std::chrono::seconds(30);
constexpr auto kClickHold = std::chrono::milliseconds(80);

// The keys the tests type, with the Windows key code a browser reports beside the name.
struct KeyCode {
    int code;
    // Empty for a key that types no character; Type then sends a different kind of key event.
    const char* text;
};
const std::map<std::string, KeyCode> kKeys = {
    {"Enter", {13, "\r"}},    {"Escape", {27, ""}},    {"PageUp", {33, ""}},
    {"PageDown", {34, ""}},   {"ArrowLeft", {37, ""}}, {"ArrowUp", {38, ""}},
    {"ArrowRight", {39, ""}}, {"ArrowDown", {40, ""}}, {"F12", {123, ""}},
};

// A pipe may take only part of the bytes at once, so what has gone is dropped from the front and
// the rest tried again.
void WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = write(descriptor, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            throw std::runtime_error("the browser's pipe is closed");
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
}

std::filesystem::path NewProfile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mkv-chromium-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("no directory for the browser's profile");
    return pattern;
}

}  // namespace

Chromium::Chromium(const std::string& program, int width, int height) : profile_(NewProfile()) {
    int toChild[2];
    int fromChild[2];
    // Close-on-exec keeps the test's own ends out of the browser. If it held a copy of the end
    // that writes to it, closing toBrowser_ would not look like the end of its input.
    if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe for the browser");
    std::vector<std::string> arguments = {
        program,
        "--headless",
        "--disable-gpu",
        "--disable-quic",
        "--no-first-run",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--remote-debugging-pipe",
        "--user-data-dir=" + profile_.string(),
        "--window-size=" + std::to_string(width) + "," + std::to_string(height),
    };
    // Its sandbox refuses to run as root; a user's browser keeps it.
    if (geteuid() == 0)
        arguments.emplace_back("--no-sandbox");
    arguments.emplace_back("about:blank");
    // The browser's output goes to a file in the profile, apart from the test's own, and is
    // deleted with it.
    const std::string log = (profile_ / "browser.log").string();
    pid_ = fork();
    if (pid_ == 0) {
        dup2(toChild[0], 3);
        dup2(fromChild[1], 4);
        const int quiet = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        // execv wants an array of pointers closed by a null one. They point into the strings of
        // arguments, which must not change after this.
        std::vector<char*> argv;
        argv.reserve(arguments.size() + 1);
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv failed. _exit skips the exit handlers and buffered output that
        // the child copied from the test.
        _exit(127);
    }
    // The child's ends are closed here, so that a read can report end of file once the browser has
    // gone.
    close(toChild[0]);
    close(fromChild[1]);
    toBrowser_ = toChild[1];
    fromBrowser_ = fromChild[0];
    if (pid_ < 0)
        throw std::runtime_error("the browser cannot be started");
}

Chromium::~Chromium() {
    try {
        const Json message = {{"id", nextId_++}, {"method", "Browser.close"}};
        WriteAll(toBrowser_, message.dump() + '\0');
    } catch (const std::exception&) {
    }
    close(toBrowser_);
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    int status = 0;
    // With WNOHANG, waitpid gives 0 while the browser still runs. It has ten seconds to close by
    // itself, then it is killed and waited for, so no zombie stays.
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    close(fromBrowser_);
    // The profile goes only after the wait, when the browser process no longer uses it.
    std::error_code ignored;
    std::filesystem::remove_all(profile_, ignored);
}

// One read may bring half a message or several, so the bytes stay in received_ between calls:
// after one whole message and the start of a second, the first is returned and the start is kept.
// The deadline counts only when no whole message is in hand.
Json Chromium::Receive(Clock::time_point deadline) {
    for (;;) {
        const auto end = received_.find('\0');
        if (end != std::string::npos) {
            Json message = Json::parse(received_.substr(0, end));
            received_.erase(0, end + 1);
            return message;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // This must come before poll, which takes a negative time as no limit.
        if (left.count() <= 0)
            throw std::runtime_error("the browser did not answer in time");
        pollfd ready{fromBrowser_, POLLIN, 0};
        // A timeout or an interrupted poll goes round again, and the deadline above decides.
        if (poll(&ready, 1, static_cast<int>(left.count())) <= 0)
            continue;
        std::array<char, 65536> block;
        const ssize_t got = read(fromBrowser_, block.data(), block.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            throw std::runtime_error("the browser closed its pipe");
        received_.append(block.data(), static_cast<std::size_t>(got));
    }
}

Json Chromium::Call(const std::string& method, const Json& params, const std::string& session) {
    const int id = nextId_++;
    Json message = {{"id", id}, {"method", method}, {"params", params}};
    if (!session.empty())
        message["sessionId"] = session;
    WriteAll(toBrowser_, message.dump() + '\0');
    // One deadline for the whole wait: events that keep coming do not extend it.
    const auto deadline = Clock::now() + kCallTimeout;
    for (;;) {
        Json answer = Receive(deadline);
        // A message without an id is an event, kept for a later WaitForEvent.
        if (!answer.contains("id")) {
            events_.push_back(std::move(answer));
            continue;
        }
        // An answer to another number, such as one to a call that had already timed out, is
        // dropped.
        if (answer["id"] != id)
            continue;
        if (answer.contains("error"))
            throw std::runtime_error(method + ": " + answer["error"].dump());
        return answer["result"];
    }
}

Json Chromium::WaitForEvent(const std::string& method, const std::string& session,
                            std::chrono::milliseconds timeout) {
    // A missing sessionId counts as empty, so an empty session matches the browser's own events.
    const auto matches = [&](const Json& event) {
        return event.value("method", "") == method && event.value("sessionId", "") == session;
    };
    // The oldest match is taken out of the queue, so one event ends only one wait.
    for (auto at = events_.begin(); at != events_.end(); ++at) {
        if (matches(*at)) {
            Json event = std::move(*at);
            events_.erase(at);
            return event;
        }
    }
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        Json event = Receive(deadline);
        if (matches(event))
            return event;
        // Other events are kept for later waits. An answer is dropped, since no Call is waiting
        // for one here.
        if (!event.contains("id"))
            events_.push_back(std::move(event));
    }
}

BrowserPage::BrowserPage(Chromium& browser, const std::string& url) : browser_(browser) {
    const Json target = browser_.Call("Target.createTarget", {{"url", "about:blank"}});
    session_ = browser_.Call("Target.attachToTarget",
                             {{"targetId", target["targetId"]}, {"flatten", true}})["sessionId"];
    // The tab starts blank so that its events are switched on before the real address is loaded;
    // otherwise the load event could pass unreported.
    Call("Page.enable");
    Call("Runtime.enable");
    Call("Performance.enable");
    Call("Page.navigate", {{"url", url}});
    browser_.WaitForEvent("Page.loadEventFired", session_, kCallTimeout);
}

Json BrowserPage::Evaluate(const std::string& expression) {
    const Json result =
        Call("Runtime.evaluate",
             {{"expression", expression}, {"awaitPromise", true}, {"returnByValue", true}});
    if (result.contains("exceptionDetails"))
        throw std::runtime_error(expression + ": " + result["exceptionDetails"].dump());
    // An undefined result carries no value and comes back as JSON null.
    return result["result"].value("value", Json());
}

bool BrowserPage::WaitUntil(const std::string& expression, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        // Only a real true ends the wait, not a non-empty string or a number. An exception in the
        // page is thrown on to the caller at once.
        if (Evaluate(expression) == Json(true))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

void BrowserPage::Type(const std::string& key) {
    const auto known = kKeys.find(key);
    // A key outside the table is sent as its own text with code 0: "x" is a keyDown with text "x",
    // while "PageDown" is a rawKeyDown with code 34 and no text.
    const int code = known != kKeys.end() ? known->second.code : 0;
    const std::string text = known != kKeys.end() ? known->second.text : key;
    Json down = {{"type", text.empty() ? "rawKeyDown" : "keyDown"},
                 {"key", key},
                 {"windowsVirtualKeyCode", code}};
    if (!text.empty())
        down["text"] = text;
    Call("Input.dispatchKeyEvent", down);
    Call("Input.dispatchKeyEvent",
         {{"type", "keyUp"}, {"key", key}, {"windowsVirtualKeyCode", code}});
}

void BrowserPage::Click(double x, double y) {
    Call("Input.dispatchMouseEvent", {{"type", "mouseMoved"}, {"x", x}, {"y", y}});
    const Json press = {{"x", x}, {"y", y}, {"button", "left"}, {"clickCount", 1}};
    Json down = press;
    down["type"] = "mousePressed";
    // buttons tells which buttons are down after the event: 1 for the left one, 0 once it is let
    // go.
    down["buttons"] = 1;
    Call("Input.dispatchMouseEvent", down);
    std::this_thread::sleep_for(kClickHold);
    Json up = press;
    up["type"] = "mouseReleased";
    up["buttons"] = 0;
    Call("Input.dispatchMouseEvent", up);
}

void BrowserPage::Wheel(double x, double y, double deltaY) {
    Call("Input.dispatchMouseEvent",
         {{"type", "mouseWheel"}, {"x", x}, {"y", y}, {"deltaX", 0}, {"deltaY", deltaY}});
}

std::string BrowserPage::ScreenshotPng() {
    return DecodeBase64(
        Call("Page.captureScreenshot", {{"format", "png"}})["data"].get<std::string>());
}

// Each character adds six bits, and a byte is taken off the top whenever eight are there. "TQ=="
// gives 19 and 16, so value is 1232 with 12 bits; 1232 >> 4 is 77, the letter M, and the last four
// bits are left over.
std::string DecodeBase64(std::string_view text) {
    std::string bytes;
    unsigned value = 0;
    int bits = 0;
    for (const char c : text) {
        int digit = -1;
        if (c >= 'A' && c <= 'Z')
            digit = c - 'A';
        else if (c >= 'a' && c <= 'z')
            digit = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            digit = c - '0' + 52;
        else if (c == '+')
            digit = 62;
        else if (c == '/')
            digit = 63;
        // Padding and line breaks carry no bits and are passed over.
        if (digit < 0)
            continue;
        // Bits already used move up and out of the unsigned value; the mask below hides those
        // still there.
        value = value << 6 | static_cast<unsigned>(digit);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>((value >> bits) & 0xFF);
        }
    }
    return bytes;
}

}  // namespace mkv::testing
