#pragma once
// The video adapter: the text buffers at B800h (colour) and B000h (monochrome), the BIOS mode
// number, the display status port and the BIOS teletype print state.

#include <cstdint>
#include <span>
#include <string_view>

#include "pc/text_cell.h"

namespace mkv::pc {

inline constexpr std::uint16_t kColourSegment = 0xB800;
inline constexpr std::uint16_t kMonoSegment = 0xB000;
inline constexpr std::uint16_t kDisplayStatusPort = 0x3DA;

inline constexpr std::uint8_t kModeColour40 = 1;  // not a text mode the program can use
inline constexpr std::uint8_t kModeColour80 = 3;
inline constexpr std::uint8_t kModeMono80 = 7;

// Where the next printed character goes, rows and columns from 1, and in what attribute.
struct PrintState {
    int row = 1;
    int column = 1;
    std::uint8_t attribute = 0x07;
};

class VideoAdapter {
  public:
    // BIOS video mode query: 2 or 3 colour text, 7 monochrome text.
    std::uint8_t Mode() const { return mode_; }
    int TextRows() const { return rows_; }
    // A BIOS mode set: the new mode's buffer is blanked in light grey on black and the cursor
    // goes home.
    void SetMode(std::uint8_t mode, int rows);

    // The buffer that a segment addresses: B800h and B000h; anything else is empty.
    std::span<std::uint8_t> Memory(std::uint16_t segment);
    // The buffer that the current mode displays.
    const VideoBytes& Shown() const { return mode_ == kModeMono80 ? mono_ : colour_; }
    VideoBytes& Shown() {
        ++writes_;
        return mode_ == kModeMono80 ? mono_ : colour_;
    }
    // Counts the buffers handed out for writing (and so every print and mode set): while it
    // stands still, nothing on screen can have changed.
    std::uint64_t Writes() const { return writes_; }

    // Port 3DAh reads 0: never in a retrace, so every wait for its end finishes at once (and,
    // seen here, costs the picture renderer nothing per cell).
    std::uint8_t ReadPort(std::uint16_t /*port*/) const { return 0; }

    PrintState& Print() { return print_; }
    const PrintState& Print() const { return print_; }

    // Teletype output at the print position: a character that would fall after column 80
    // goes to column 1 of the next row.
    void PutCharacter(std::uint8_t character);
    // The characters one after the other, as PutCharacter puts each.
    void PutText(std::string_view characters);
    // Column 1 of the next row. Moving on from rows 49 and 50 scrolls rows 1-49 up, blanks
    // row 49 in the current attribute and leaves the cursor on row 49: row 50 never scrolls.
    void NewLine();

  private:
    std::uint8_t mode_ = kModeColour80;
    int rows_ = 25;
    PrintState print_;
    VideoBytes colour_{};
    VideoBytes mono_{};
    std::uint64_t writes_ = 0;
};

}  // namespace mkv::pc
