#pragma once
// The SAUCE record that art editors put at the end of their files: 128 bytes after a Ctrl-Z
// and optional comment lines, saying what the file holds and how wide it is.

#include <cstdint>
#include <optional>
#include <string_view>

namespace mkv::kit {

struct Sauce {
    enum DataType : std::uint8_t { Character = 1, BinaryText = 5, XBin = 6 };
    std::uint8_t dataType = 0;
    std::uint8_t fileType = 0;
    std::uint16_t info1 = 0;  // for character art: its width in columns
    std::uint16_t info2 = 0;  // for character art: its number of lines
    std::uint8_t flags = 0;

    // Attribute bit 7 means a bright background, not blink.
    bool IceColours() const { return (flags & 1) != 0; }
    // The width the record gives for the file's pictures, if it gives one.
    std::optional<int> Width() const;
};

struct SauceSplit {
    std::string_view content;  // the file before the record, its comments and its Ctrl-Z
    std::optional<Sauce> sauce;
};

SauceSplit SplitSauce(std::string_view bytes);

}  // namespace mkv::kit
