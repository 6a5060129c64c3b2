#pragma once
// The BIOS keyboard buffer: key words in the order typed, read without waiting.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace mkv::pc {

struct KeyWord {
    std::uint8_t scan = 0;
    std::uint8_t ascii = 0;
    bool operator==(const KeyWord&) const = default;
};

// Scan codes of the keys the program knows by their extended form.
namespace scan {
inline constexpr std::uint8_t kEscape = 0x01;
inline constexpr std::uint8_t kEnter = 0x1C;
inline constexpr std::uint8_t kSpace = 0x39;
inline constexpr std::uint8_t kUp = 0x48;        // "H"
inline constexpr std::uint8_t kPageUp = 0x49;    // "I"
inline constexpr std::uint8_t kLeft = 0x4B;      // "K"
inline constexpr std::uint8_t kRight = 0x4D;     // "M"
inline constexpr std::uint8_t kDown = 0x50;      // "P"
inline constexpr std::uint8_t kPageDown = 0x51;  // "Q"
inline constexpr std::uint8_t kHome = 0x47;
inline constexpr std::uint8_t kEnd = 0x4F;
}  // namespace scan

inline constexpr KeyWord ExtendedKey(std::uint8_t scanCode) {
    return {scanCode, 0};
}
inline constexpr KeyWord CharacterKey(std::uint8_t character, std::uint8_t scanCode = 0) {
    return {scanCode, character};
}

// The key as a one-key read gives it: one character, or character 0 and the scan code.
std::string KeyText(KeyWord key);

class KeyboardBuffer {
  public:
    // Like the BIOS, a full buffer drops the key.
    void Push(KeyWord key);
    std::optional<KeyWord> Pop();
    void Flush() { head_ = tail_ = 0; }
    bool Empty() const { return head_ == tail_; }

  private:
    static constexpr std::size_t kSlots = 16;  // 15 keys, as the BIOS holds
    std::array<KeyWord, kSlots> slots_{};
    std::size_t head_ = 0;
    std::size_t tail_ = 0;
};

}  // namespace mkv::pc
