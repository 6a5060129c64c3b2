#pragma once
// The picture renderer: draws pictures straight into the video buffer, bypassing the print
// state. Each routine takes the address of a picture's data (the header words lie before it)
// and the byte offset in the video buffer where the picture's first row starts.
//
// Every routine first checks the video mode: 7 draws into the monochrome buffer at B000h,
// 2 and 3 into the colour buffer at B800h, waiting for the display before each cell; any
// other mode writes "Unsupported Video Mode" to standard output and draws nothing.
//
// Drawing stops at the end of the 8000-byte buffer and where a stream's last code lacks its
// operand bytes; the pictures never do either.

#include <cstdint>
#include <optional>
#include <span>

#include "pc/machine.h"

namespace mkv::screen {

struct VideoBuffer {
    std::uint16_t segment = 0;
    std::span<std::uint8_t> bytes;
    bool waitsForDisplay = false;  // the colour adapter shows snow when written mid-scan
};

// The buffer of the current mode, or none (after writing the message) in any other mode.
std::optional<VideoBuffer> SelectVideoBuffer(pc::Machine& machine);

// A crunched stream: cells, colour changes and runs, the length word before it counting
// every byte, operands included.
void DrawCrunchedImage(pc::Machine& machine, const std::uint8_t* data, std::uint16_t destination);
// Depth rows of width cells, two bytes each (character, attribute); row r at destination + 160 r.
void DrawCellImage(pc::Machine& machine, const std::uint8_t* data, std::uint16_t destination);
// Depth rows of width characters; the attributes on screen stay.
void DrawCharImage(pc::Machine& machine, const std::uint8_t* data, std::uint16_t destination);
// The first cell of the buffer the mode chose; 0000:0000 in an unsupported mode.
pc::FarPointer GetVideoAddress(pc::Machine& machine);

}  // namespace mkv::screen
