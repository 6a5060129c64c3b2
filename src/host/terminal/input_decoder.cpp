#include "host/terminal/input_decoder.h"

#include <array>
#include <utility>

#include "host/common/key_words.h"
#include "host/terminal/sgr_mouse.h"
#include "pc/cp437.h"

namespace mkv::host {

namespace {

constexpr std::uint8_t kEsc = 0x1B;
// Longer parameter lists are no sequence we know; the rest is read and dropped.
constexpr std::size_t kMaxParameters = 32;

// The key a CSI sequence ending in `final` names; 0 for none. Parameters such as "1;5" carry
// modifiers, which the PC's keys here do not distinguish.
std::uint8_t CursorKeyScan(char final) {
    switch (final) {
        case 'A':
            return pc::scan::kUp;
        case 'B':
            return pc::scan::kDown;
        case 'C':
            return pc::scan::kRight;
        case 'D':
            return pc::scan::kLeft;
        case 'H':
            return pc::scan::kHome;
        case 'F':
            return pc::scan::kEnd;
        default:
            return 0;
    }
}

// The vt220 editing keys, CSI n ~.
std::uint8_t EditingKeyScan(std::string_view parameters) {
    const std::string_view number = parameters.substr(0, parameters.find(';'));
    if (number == "1" || number == "7")
        return pc::scan::kHome;
    if (number == "4" || number == "8")
        return pc::scan::kEnd;
    if (number == "5")
        return pc::scan::kPageUp;
    if (number == "6")
        return pc::scan::kPageDown;
    return 0;
}

}  // namespace

int InputDecoder::Feed(std::string_view bytes, pc::SteadyTime now, pc::InputSink& input) {
    int events = Expire(now, input);
    for (const char c : bytes) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte != kEsc) {
            events += Byte(byte, input);
            continue;
        }
        // Esc Esc: the first was the key. Any other sequence cut short by an Esc is dropped.
        if (state_ == State::kEscape)
            events += Key(KeyForCharacter(kEsc), input);
        state_ = State::kEscape;
        escAt_ = now;
    }
    return events;
}

int InputDecoder::Expire(pc::SteadyTime now, pc::InputSink& input) {
    if (state_ != State::kEscape || now - escAt_ < kEscTimeout)
        return 0;
    state_ = State::kGround;
    return Key(KeyForCharacter(kEsc), input);
}

std::optional<pc::SteadyTime> InputDecoder::Deadline() const {
    if (state_ != State::kEscape)
        return std::nullopt;
    return escAt_ + kEscTimeout;
}

int InputDecoder::Byte(std::uint8_t byte, pc::InputSink& input) {
    switch (state_) {
        case State::kGround:
            return Ground(byte, input);
        case State::kEscape:
            parameters_.clear();
            parametersOverflowed_ = false;
            // Esc and any other byte is an Alt combination: no PC key of ours, dropped.
            state_ = byte == '[' ? State::kCsi : byte == 'O' ? State::kSs3 : State::kGround;
            return 0;
        case State::kCsi:
            return CsiByte(byte, input);
        case State::kSs3:
            state_ = State::kGround;
            return Ss3End(static_cast<char>(byte), input);
        case State::kX10Mouse:
            if (--pending_ == 0)
                state_ = State::kGround;
            return 0;
        case State::kUtf8:
            return Utf8Byte(byte, input);
    }
    return 0;
}

int InputDecoder::Ground(std::uint8_t byte, pc::InputSink& input) {
    if (byte < 0x80)
        return Key(KeyForCharacter(byte), input);
    // A UTF-8 lead byte says how many continuation bytes follow.
    if ((byte & 0xE0) == 0xC0) {
        pending_ = 1;
        codePoint_ = byte & 0x1F;
    } else if ((byte & 0xF0) == 0xE0) {
        pending_ = 2;
        codePoint_ = byte & 0x0F;
    } else if ((byte & 0xF8) == 0xF0) {
        pending_ = 3;
        codePoint_ = byte & 0x07;
    } else {
        return 0;  // a stray continuation byte or no UTF-8 at all
    }
    state_ = State::kUtf8;
    return 0;
}

int InputDecoder::CsiByte(std::uint8_t byte, pc::InputSink& input) {
    if (byte >= 0x40 && byte <= 0x7E) {
        state_ = State::kGround;
        return CsiEnd(static_cast<char>(byte), input);
    }
    if (byte < 0x20 || byte > 0x3F) {
        // Not part of a sequence: the sequence so far is dropped, the byte stands on its own.
        state_ = State::kGround;
        return Byte(byte, input);
    }
    if (parameters_.size() < kMaxParameters) {
        parameters_ += static_cast<char>(byte);
    } else {
        parametersOverflowed_ = true;
    }
    return 0;
}

int InputDecoder::CsiEnd(char final, pc::InputSink& input) {
    if (parametersOverflowed_)
        return 0;
    if (parameters_.starts_with('<')) {
        const auto report = ParseSgrMouse(std::string_view(parameters_).substr(1), final);
        if (!report)
            return 0;
        DeliverMouseReport(*report, input);
        return 1;
    }
    if (final == 'y') {
        // A mode report (DECRPM) answers a question, not a key.
        const std::string_view margins = "?69;";
        if (parameters_.size() == margins.size() + 2 && parameters_.starts_with(margins) &&
            parameters_.ends_with('$')) {
            const char state = parameters_[margins.size()];
            marginsAnswer_ |= state == '1' || state == '2' || state == '3';
        }
        return 0;
    }
    if (final == 'M' && parameters_.empty()) {
        // The old mouse report: three raw bytes follow, which must not become characters.
        state_ = State::kX10Mouse;
        pending_ = 3;
        return 0;
    }
    const std::uint8_t scanCode = final == '~' ? EditingKeyScan(parameters_) : CursorKeyScan(final);
    return scanCode == 0 ? 0 : Key(pc::ExtendedKey(scanCode), input);
}

int InputDecoder::Ss3End(char final, pc::InputSink& input) {
    if (final == 'M')
        return Key(KeyForCharacter('\r'), input);  // keypad Enter
    const std::uint8_t scanCode = CursorKeyScan(final);
    return scanCode == 0 ? 0 : Key(pc::ExtendedKey(scanCode), input);
}

int InputDecoder::Utf8Byte(std::uint8_t byte, pc::InputSink& input) {
    if ((byte & 0xC0) != 0x80) {
        state_ = State::kGround;
        return Byte(byte, input);
    }
    codePoint_ = codePoint_ << 6 | (byte & 0x3F);
    if (--pending_ > 0)
        return 0;
    state_ = State::kGround;
    const auto character = pc::UnicodeToCp437(codePoint_);
    return character ? Key(KeyForCharacter(*character), input) : 0;
}

int InputDecoder::Key(pc::KeyWord key, pc::InputSink& input) {
    input.KeyTyped(key);
    return 1;
}

}  // namespace mkv::host
