/*
 * Decodes pictures into the character and attribute bytes of video memory. SelectVideoBuffer picks
 * the buffer by mode, and the drawing routines wrap it in a CellWriter, which does the writing and
 * checks for the buffer's end. StreamDecoder feeds the writer from a crunched stream,
 * DrawUncompressed from plain rows. A false result from the writer travels back up through them
 * and ends the picture.
 */
#include "screen/picture_renderer.h"

#include <algorithm>

#include "screen/crunched_image.h"

namespace mkv::screen {

namespace {

constexpr std::uint8_t kModeGrey80 = 2;
constexpr std::uint8_t kInRetrace = 0x01;
constexpr std::uint8_t kInVerticalRetrace = 0x08;
constexpr std::size_t kLengthWord = 1;
constexpr std::size_t kDepthWord = 2;
constexpr std::size_t kWidthWord = 3;

// PutCells and its single-character form, clipped to the buffer: each gives false once a
// cell would fall past the buffer's end, and the caller stops drawing.
class CellWriter {
  public:
    CellWriter(pc::Machine& machine, const VideoBuffer& buffer)
        : machine_(machine), buffer_(buffer) {}

    // A run that crosses the end is written as far as it fits and then reported as false: in a
    // buffer of 8000 bytes, at = 7996 and count = 5 write two cells.
    bool PutCells(std::size_t at, std::uint8_t character, std::uint8_t attribute, int count) {
        const auto room = static_cast<int>(Room(at));
        const int fitting = std::min(count, room);
        for (int cell = 0; cell < fitting; ++cell) {
            if (buffer_.waitsForDisplay)
                WaitForDisplay();
            buffer_.bytes[at + 2 * static_cast<std::size_t>(cell)] = character;
            buffer_.bytes[at + 2 * static_cast<std::size_t>(cell) + 1] = attribute;
        }
        return fitting == count;
    }

    bool PutCharacter(std::size_t at, std::uint8_t character) {
        if (Room(at) == 0)
            return false;
        if (buffer_.waitsForDisplay)
            WaitForDisplay();
        buffer_.bytes[at] = character;
        return true;
    }

  private:
    // The comparison comes first because the sizes are unsigned: an offset past the end would
    // otherwise wrap to a huge room. Only whole cells count, so a single byte left gives 0.
    std::size_t Room(std::size_t at) const {
        return at < buffer_.bytes.size() ? (buffer_.bytes.size() - at) / 2 : 0;
    }

    // Out of any retrace first, then into the gap where neither retrace is running.
    void WaitForDisplay() const {
        const auto& video = machine_.Video();
        while ((video.ReadPort(pc::kDisplayStatusPort) & kInRetrace) != 0) {
        }
        while ((video.ReadPort(pc::kDisplayStatusPort) & (kInRetrace | kInVerticalRetrace)) != 0) {
        }
    }

    pc::Machine& machine_;
    // The struct is a copy, but its span still points at video memory, so writes reach the screen.
    VideoBuffer buffer_;
};

class StreamDecoder {
  public:
    StreamDecoder(CellWriter& out, const std::uint8_t* data, std::uint16_t destination)
        : out_(out),
          data_(data),
          length_(WordBefore(data, kLengthWord)),
          lineStart_(destination),
          at_(destination) {}

    void Run() {
        while (next_ < length_ && Step()) {
        }
    }

  private:
    // One code and its operands; false when drawing must stop.
    bool Step() {
        const std::uint8_t code = Take();
        if (code >= 0x20)
            return Cells(code, 1);
        // Codes 0x00 to 0x0F replace the low four bits, the foreground. Codes 0x10 to 0x17 below
        // replace bits 4 to 6 and leave bit 7, so 0x14 turns attribute 0x0F into 0x4F.
        if (code <= 0x0F) {
            attribute_ = static_cast<std::uint8_t>((attribute_ & 0xF0) | code);
            return true;
        }
        if (code <= 0x17) {
            attribute_ = static_cast<std::uint8_t>((attribute_ & 0x8F) | (code - 0x10) << 4);
            return true;
        }
        switch (code) {
            case 0x18:
                // The new line starts 160 bytes after the start of the last one, not at column 1,
                // so a picture placed in mid-row keeps its left edge.
                lineStart_ += pc::kRowBytes;
                at_ = lineStart_;
                return true;
            case 0x19:
                // The operand is the count less one: 0 gives one blank, 255 gives 256.
                return HasOperands(1) && Cells(' ', Take() + 1);
            case 0x1A: {
                if (!HasOperands(2))
                    return false;
                // The count byte lies before the character and must be taken first. The character
                // is written as it is, even below 0x20, where it would be a code on its own.
                const int count = Take() + 1;
                return Cells(Take(), count);
            }
            case 0x1B:
                attribute_ ^= 0x80;
                return true;
            default:
                // Codes 0x1C to 0x1F take no operands and change nothing.
                return true;
        }
    }

    // The subtraction cannot wrap: Run starts a step only while next_ is below length_, and
    // operands are checked here before they are taken.
    bool HasOperands(std::size_t count) const { return length_ - next_ >= count; }
    std::uint8_t Take() { return data_[next_++]; }

    bool Cells(std::uint8_t character, int count) {
        if (!out_.PutCells(at_, character, attribute_, count))
            return false;
        at_ += 2 * static_cast<std::size_t>(count);
        return true;
    }

    CellWriter& out_;
    const std::uint8_t* data_;
    std::size_t length_;
    std::size_t next_ = 0;
    std::uint8_t attribute_ = 0x00;
    std::size_t lineStart_;
    std::size_t at_;
};

std::size_t RowStart(std::uint16_t destination, int row) {
    return destination + static_cast<std::size_t>(row) * pc::kRowBytes;
}

// The uncompressed pictures: depth rows of width items, `itemBytes` each, row r at destination
// + 160 r. `put` writes one item at a buffer offset and gives false once past the buffer.
template <typename Put>
void DrawUncompressed(pc::Machine& machine, const std::uint8_t* data, std::uint16_t destination,
                      std::size_t itemBytes, Put put) {
    const auto buffer = SelectVideoBuffer(machine);
    // The length word only marks an empty picture here; how much is read follows from width, depth
    // and itemBytes.
    if (!buffer || WordBefore(data, kLengthWord) == 0)
        return;
    const int width = WordBefore(data, kWidthWord);
    const int depth = WordBefore(data, kDepthWord);
    CellWriter out(machine, *buffer);
    const std::uint8_t* item = data;
    for (int row = 0; row < depth; ++row) {
        for (int column = 0; column < width; ++column, item += itemBytes) {
            // A cell takes two bytes on screen whatever itemBytes is, so source and target advance
            // at different rates for a character picture.
            const std::size_t at =
                RowStart(destination, row) + 2 * static_cast<std::size_t>(column);
            if (!put(out, at, item))
                return;
        }
    }
}

}  // namespace

std::optional<VideoBuffer> SelectVideoBuffer(pc::Machine& machine) {
    auto& video = machine.Video();
    const std::uint8_t mode = video.Mode();
    if (mode == pc::kModeMono80)
        return VideoBuffer{pc::kMonoSegment, video.Memory(pc::kMonoSegment), false};
    if (mode == kModeGrey80 || mode == pc::kModeColour80) {
        return VideoBuffer{pc::kColourSegment, video.Memory(pc::kColourSegment), true};
    }
    // Written at every call in such a mode, GetVideoAddress included.
    machine.WriteConsole("Unsupported Video Mode\r\n");
    return std::nullopt;
}

void DrawCrunchedImage(pc::Machine& machine, const std::uint8_t* data, std::uint16_t destination) {
    const auto buffer = SelectVideoBuffer(machine);
    if (!buffer)
        return;
    CellWriter out(machine, *buffer);
    StreamDecoder(out, data, destination).Run();
}

void DrawCellImage(pc::Machine& machine, const std::uint8_t* data, std::uint16_t destination) {
    DrawUncompressed(machine, data, destination, 2,
                     [](CellWriter& out, std::size_t at, const std::uint8_t* cell) {
                         return out.PutCells(at, cell[0], cell[1], 1);
                     });
}

void DrawCharImage(pc::Machine& machine, const std::uint8_t* data, std::uint16_t destination) {
    DrawUncompressed(machine, data, destination, 1,
                     [](CellWriter& out, std::size_t at, const std::uint8_t* character) {
                         return out.PutCharacter(at, *character);
                     });
}

pc::FarPointer GetVideoAddress(pc::Machine& machine) {
    const auto buffer = SelectVideoBuffer(machine);
    return buffer ? pc::FarPointer{buffer->segment, 0} : pc::FarPointer{};
}

}  // namespace mkv::screen
