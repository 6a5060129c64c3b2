#pragma once
// A picture as it is linked into the program: three little-endian words (width in columns,
// depth in rows, length of the stream in bytes), then the crunched stream itself. The renderer
// is handed only the address of the stream and finds the words just before it.

#include <cstddef>
#include <cstdint>
#include <span>

namespace mkv::screen {

inline constexpr std::size_t kImageHeaderBytes = 6;

// The header word that lies `wordsBack` words before a stream: 1 the length, 2 the depth,
// 3 the width.
inline std::uint16_t WordBefore(const std::uint8_t* data, std::size_t wordsBack) {
    const std::uint8_t* word = data - 2 * wordsBack;
    return static_cast<std::uint16_t>(word[0] | word[1] << 8);
}

class CrunchedImage {
  public:
    // `object` is the whole object, header words first; it must outlive the image.
    constexpr explicit CrunchedImage(std::span<const std::uint8_t> object) : object_(object) {}

    const std::uint8_t* ImageAddress() const { return object_.data() + kImageHeaderBytes; }
    std::uint16_t ImageWidth() const { return WordBefore(ImageAddress(), 3); }
    std::uint16_t ImageDepth() const { return WordBefore(ImageAddress(), 2); }
    std::uint16_t ImageLength() const { return WordBefore(ImageAddress(), 1); }

  private:
    std::span<const std::uint8_t> object_;
};

}  // namespace mkv::screen
