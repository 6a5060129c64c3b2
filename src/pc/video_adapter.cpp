/*
 * Holds the two text buffers and prints into the one the mode displays. PutCharacter and PutText
 * write at the print position and call NewLine when the row is full, and NewLine moves down or
 * scrolls. Write access through Shown or Memory raises writes_, which tells a reader whether a
 * comparison is needed.
 */
#include "pc/video_adapter.h"

#include <algorithm>

namespace mkv::pc {

namespace {

void Blank(std::span<std::uint8_t> bytes, std::size_t from, std::size_t to,
           std::uint8_t attribute) {
    for (std::size_t at = from; at < to; at += 2) {
        bytes[at] = ' ';
        bytes[at + 1] = attribute;
    }
}

}  // namespace

void VideoAdapter::SetMode(std::uint8_t mode, int rows) {
    mode_ = mode;
    rows_ = rows;
    print_ = PrintState{};
    // mode_ must be set by now, since Shown chooses the buffer by it.
    Blank(Shown(), 0, kVideoBufferBytes, 0x07);
}

std::span<std::uint8_t> VideoAdapter::Memory(std::uint16_t segment) {
    // This counts the handing out, not the bytes written, so code that writes again after a poll
    // must ask for the span again.
    ++writes_;
    if (segment == kColourSegment)
        return colour_;
    if (segment == kMonoSegment)
        return mono_;
    return {};
}

void VideoAdapter::PutCharacter(std::uint8_t character) {
    // The column may rest at 81 after a full row; the wrap waits for the next character, so
    // filling a row does not scroll by itself.
    if (print_.column > kScreenColumns)
        NewLine();
    const std::size_t at = CellOffset(print_.row, print_.column);
    Shown()[at] = character;
    Shown()[at + 1] = print_.attribute;
    ++print_.column;
}

void VideoAdapter::PutText(std::string_view characters) {
    while (!characters.empty()) {
        if (print_.column > kScreenColumns)
            NewLine();
        // From column 79 there is room for 2: "HELLO" puts "HE" there and "LLO" on the next row.
        const auto room = static_cast<std::size_t>(kScreenColumns + 1 - print_.column);
        const std::size_t count = std::min(room, characters.size());
        auto cells = std::span(Shown()).subspan(CellOffset(print_.row, print_.column), 2 * count);
        for (std::size_t i = 0; i < count; ++i) {
            cells[2 * i] = static_cast<std::uint8_t>(characters[i]);
            cells[2 * i + 1] = print_.attribute;
        }
        print_.column += static_cast<int>(count);
        characters.remove_prefix(count);
    }
}

void VideoAdapter::NewLine() {
    print_.column = 1;
    if (print_.row < kScreenRows - 1) {
        ++print_.row;
        return;
    }
    auto& bytes = Shown();
    const std::size_t lastRow = CellOffset(kScreenRows - 1, 1);
    const std::size_t fixedRow = CellOffset(kScreenRows, 1);
    // Rows 2-49 move to rows 1-48. The ranges overlap, which std::copy allows because the
    // destination starts before the source.
    std::copy(bytes.begin() + kRowBytes, bytes.begin() + static_cast<std::ptrdiff_t>(fixedRow),
              bytes.begin());
    Blank(bytes, lastRow, fixedRow, print_.attribute);
    print_.row = kScreenRows - 1;
}

}  // namespace mkv::pc
