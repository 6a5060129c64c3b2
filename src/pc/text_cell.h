#pragma once
// The colour text display as the program sees it: 80 x 50 cells of character and attribute.

#include <array>
#include <cstddef>
#include <cstdint>

namespace mkv::pc {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 50;
inline constexpr int kRowBytes = 160;
inline constexpr std::size_t kVideoBufferBytes = 8000;

// Attribute bits 0-3 foreground, 4-6 background, 7 blink.
struct TextCell {
    std::uint8_t character = ' ';
    std::uint8_t attribute = 0x07;
    bool operator==(const TextCell&) const = default;
};

using VideoBytes = std::array<std::uint8_t, kVideoBufferBytes>;

// A cell of the screen, column and row counted from 1.
struct CellPosition {
    int column = 1;
    int row = 1;
    bool operator==(const CellPosition&) const = default;
};

// Byte offset of a cell, row and column counted from 1.
constexpr std::size_t CellOffset(int row, int column) {
    return static_cast<std::size_t>(row - 1) * kRowBytes + static_cast<std::size_t>(column - 1) * 2;
}

inline TextCell CellAt(const VideoBytes& bytes, int row, int column) {
    const std::size_t at = CellOffset(row, column);
    return {bytes[at], bytes[at + 1]};
}

}  // namespace mkv::pc
