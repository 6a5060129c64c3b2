#pragma once
// Debian's Chromium, headless, driven through its DevTools protocol over the pipe it offers
// (--remote-debugging-pipe: JSON messages, each ended by a NUL byte, on descriptors 3 and 4),
// so that no port is opened for it. Each browser has a new empty profile, removed with it.

#include <sys/types.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace mkv::testing {

using Json = nlohmann::json;

class Chromium {
  public:
    // The browser at `program`, its window (and so its pages' viewport) width x height.
    Chromium(const std::string& program, int width, int height);
    ~Chromium();
    Chromium(const Chromium&) = delete;
    Chromium& operator=(const Chromium&) = delete;

    // A command's result; throws std::runtime_error with the browser's error. `session`
    // names the page the command is for; empty for the browser itself.
    Json Call(const std::string& method, const Json& params = Json::object(),
              const std::string& session = {});
    // The next event of that name for the session (taken from those seen so far first).
    Json WaitForEvent(const std::string& method, const std::string& session,
                      std::chrono::milliseconds timeout);

  private:
    Json Receive(std::chrono::steady_clock::time_point deadline);

    pid_t pid_ = -1;
    int toBrowser_ = -1;
    int fromBrowser_ = -1;
    int nextId_ = 1;
    std::string received_;  // bytes after the last whole message
    std::deque<Json> events_;
    std::filesystem::path profile_;
};

// One tab, attached to.
class BrowserPage {
  public:
    BrowserPage(Chromium& browser, const std::string& url);

    Json Call(const std::string& method, const Json& params = Json::object()) {
        return browser_.Call(method, params, session_);
    }
    // The expression's value, awaited when it is a promise; throws on an exception.
    Json Evaluate(const std::string& expression);
    // Until the expression is true; false when the time ran out first.
    bool WaitUntil(const std::string& expression, std::chrono::milliseconds timeout);

    // A key pressed and let go, as a person types it: `key` as KeyboardEvent.key names it.
    void Type(const std::string& key);
    // The pointer moved to the point (in CSS pixels of the page), the left button pressed,
    // held as a hand holds it, and let go.
    void Click(double x, double y);
    void Wheel(double x, double y, double deltaY);
    std::string ScreenshotPng();

  private:
    Chromium& browser_;
    std::string session_;
};

std::string DecodeBase64(std::string_view text);

}  // namespace mkv::testing
