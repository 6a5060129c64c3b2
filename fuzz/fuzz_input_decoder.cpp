// Terminal bytes from the fuzzer (keys, SGR mouse reports, junk) through the input decoder.
// However the bytes are split over reads, arriving at one time they must give the same events;
// and once the Esc timeout has passed, no Esc may still be waiting.

#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "host/terminal/input_decoder.h"
#include "pc/mouse_driver.h"

namespace {

using mkv::host::InputDecoder;

class CheckedInput final : public mkv::pc::InputSink {
  public:
    std::string events;

    void KeyTyped(mkv::pc::KeyWord key) override {
        events += "k" + std::to_string(key.scan) + ":" + std::to_string(key.ascii) + " ";
    }
    void MouseMoved(int x, int y) override {
        // The middle of a cell counted from 1: never left of or above the screen's first.
        if (x < mkv::pc::kMouseUnitsPerCell / 2 || y < mkv::pc::kMouseUnitsPerCell / 2)
            std::abort();
        events += "m" + std::to_string(x) + "," + std::to_string(y) + " ";
    }
    void MouseButton(int button, bool down) override {
        if (button < 0 || button > 2)
            std::abort();
        events += "b" + std::to_string(button) + (down ? "d " : "u ");
    }
    void DisplayLost() override { std::abort(); }  // no byte from the terminal means that
};

// Feeds the bytes `chunk` at a time, all at one moment, then lets the Esc timeout pass.
std::string Decode(std::string_view bytes, std::size_t chunk) {
    const mkv::pc::SteadyTime start{};
    InputDecoder decoder;
    CheckedInput input;
    for (std::size_t at = 0; at < bytes.size(); at += chunk) {
        decoder.Feed(bytes.substr(at, chunk), start, input);
    }
    decoder.Expire(start + InputDecoder::kEscTimeout, input);
    if (decoder.Deadline())
        std::abort();
    return input.events;
}

// The same bytes a few milliseconds apart, so some Esc bytes are settled as keys on the way.
void DecodeSlowly(std::string_view bytes) {
    mkv::pc::SteadyTime now{};
    InputDecoder decoder;
    CheckedInput input;
    for (const char c : bytes) {
        now += std::chrono::milliseconds(static_cast<unsigned char>(c) % 128);
        decoder.Feed(std::string_view(&c, 1), now, input);
        if (const auto deadline = decoder.Deadline(); deadline && *deadline <= now)
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = mkv::fuzz::AsText(data, size);
    const std::string whole = Decode(bytes, bytes.size() + 1);
    if (Decode(bytes, 1) != whole || Decode(bytes, 3) != whole)
        std::abort();
    DecodeSlowly(bytes);
    return 0;
}
