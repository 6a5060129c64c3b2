#pragma once
// An input sink that writes down what it is told, one line an event, for tables of cases.

#include <cstdio>
#include <string>

#include "pc/host.h"

namespace mkv::testing {

class RecordingInput final : public pc::InputSink {
  public:
    std::string events;

    void KeyTyped(pc::KeyWord key) override {
        char text[32];
        std::snprintf(text, sizeof text, "key %02X:%02X\n", key.scan, key.ascii);
        events += text;
    }
    void MouseMoved(int x, int y) override {
        events += "move " + std::to_string(x) + "," + std::to_string(y) + "\n";
    }
    void MouseButton(int button, bool down) override {
        events += "button " + std::to_string(button) + (down ? " down\n" : " up\n");
    }
    void DisplayLost() override { events += "display lost\n"; }
};

}  // namespace mkv::testing
