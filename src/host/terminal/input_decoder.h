#pragma once
// The bytes a terminal sends, turned into PC keys and mouse reports. Pure: the time a byte
// arrived is an argument, so the lone-Esc rule is tested without waiting.
//
// Reference: xterm's control sequences (CSI and SS3 cursor keys, the vt220 editing keys,
// SGR mouse mode 1006).

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "pc/host.h"

namespace mkv::host {

class InputDecoder {
  public:
    // An Esc that nothing follows within this time is the Esc key, not the start of a
    // sequence.
    static constexpr auto kEscTimeout = std::chrono::milliseconds(100);

    // Decodes the bytes, handing keys and mouse reports to the input. Sequences may arrive
    // split over several calls. Gives how many events it handed on.
    int Feed(std::string_view bytes, pc::SteadyTime now, pc::InputSink& input);
    // Settles a lone Esc whose time is up. Gives how many events it handed on (0 or 1).
    int Expire(pc::SteadyTime now, pc::InputSink& input);
    // When a lone Esc will be settled, if one is waiting.
    std::optional<pc::SteadyTime> Deadline() const;
    // Whether the terminal has answered, since the last call, that it has the left/right margin
    // mode (its report on mode 69: set, reset or set for good).
    bool TakeMarginsAnswer() { return std::exchange(marginsAnswer_, false); }

  private:
    enum class State { kGround, kEscape, kCsi, kSs3, kX10Mouse, kUtf8 };
    int Byte(std::uint8_t byte, pc::InputSink& input);
    int Ground(std::uint8_t byte, pc::InputSink& input);
    int CsiByte(std::uint8_t byte, pc::InputSink& input);
    int CsiEnd(char final, pc::InputSink& input);
    int Ss3End(char final, pc::InputSink& input);
    int Utf8Byte(std::uint8_t byte, pc::InputSink& input);
    int Key(pc::KeyWord key, pc::InputSink& input);

    State state_ = State::kGround;
    pc::SteadyTime escAt_{};
    std::string parameters_;  // of the CSI sequence being read
    bool parametersOverflowed_ = false;
    int pending_ = 0;  // bytes still to come: of an X10 mouse report or a UTF-8 character
    char32_t codePoint_ = 0;
    bool marginsAnswer_ = false;
};

}  // namespace mkv::host
