/*
 * Turns a picture into a run-length byte stream, puts a header of three words before it, and
 * prints the result as C++ arrays. CrunchStream groups equal neighbours within a row and hands
 * each group to StreamWriter, which remembers the last attribute so that only changes cost colour
 * bytes. ImageObject needs the finished stream before it can write the header, which carries the
 * stream's length. PicturesCpp calls ImageObject once for each picture.
 */
#include "kit/art/crunch.h"

#include <cstdio>
#include <optional>

#include "kit/common/kit_error.h"

namespace mkv::kit {

namespace {

constexpr std::uint8_t kLineEnd = 0x18;
constexpr std::uint8_t kBlankRun = 0x19;
constexpr std::uint8_t kCharacterRun = 0x1A;
constexpr std::uint8_t kBackground = 0x10;
constexpr std::uint8_t kBlinkToggle = 0x1B;
constexpr std::uint8_t kBlink = 0x80;
// A run code costs 3 bytes: from 4 equal cells on it is shorter than the cells themselves.
constexpr int kShortestCharacterRun = 4;

// The remembered attribute carries over line ends, so a row that starts in the colour the last one
// ended in gets no colour code.
class StreamWriter {
  public:
    // A row holds at most 80 cells, so one run code (up to 256) always does.
    void Cells(pc::TextCell cell, int count) {
        // The colour codes must come before the characters they apply to.
        Colour(cell.attribute);
        Run(cell.character, count);
    }
    void LineEnd() { bytes_.push_back(kLineEnd); }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

  private:
    void Colour(std::uint8_t attribute) {
        if (first_ || (attribute & 0x0F) != (attribute_ & 0x0F))
            bytes_.push_back(attribute & 0x0F);
        // After attribute 07h, 1Fh writes 0F 11 (foreground, then background); 9Fh after that
        // differs only in bit 7 and writes 1B alone.
        if (first_ || (attribute & 0x70) != (attribute_ & 0x70)) {
            bytes_.push_back(static_cast<std::uint8_t>(kBackground + ((attribute >> 4) & 0x07)));
        }
        // The stream starts with blink off, as attribute_ does.
        if ((attribute & kBlink) != (attribute_ & kBlink))
            bytes_.push_back(kBlinkToggle);
        first_ = false;
        attribute_ = attribute;
    }

    void Run(std::uint8_t character, int count) {
        // The operand is the count less one, so that a byte covers 1 to 256: 80 blanks become 19
        // 4F. A count of 0 would wrap to 256.
        const auto operand = static_cast<std::uint8_t>(count - 1);
        // Written bare, a character below 20h would read as a code, so even a single one goes as a
        // run: one 07h becomes 1A 00 07.
        if (character < 0x20 || (character != ' ' && count >= kShortestCharacterRun)) {
            bytes_.insert(bytes_.end(), {kCharacterRun, operand, character});
        } else if (character == ' ' && count > 1) {
            bytes_.insert(bytes_.end(), {kBlankRun, operand});
        } else {
            bytes_.insert(bytes_.end(), static_cast<std::size_t>(count), character);
        }
    }

    std::vector<std::uint8_t> bytes_;
    std::uint8_t attribute_ = 0;
    // Without this flag a first cell of attribute 00h would match the initial attribute_ and write
    // no colour at all.
    bool first_ = true;
};

void AppendWord(std::vector<std::uint8_t>& bytes, std::size_t value) {
    // Low byte first: 80 becomes 50 00. Bits above 16 are lost, which is why ImageObject checks
    // the stream length beforehand.
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

}  // namespace

std::vector<std::uint8_t> CrunchStream(const Picture& picture) {
    StreamWriter out;
    for (int row = 0; row < picture.depth; ++row) {
        for (int column = 0; column < picture.width;) {
            const std::optional<pc::TextCell>& first = picture.At(row, column);
            if (!first)
                break;
            const pc::TextCell cell = *first;
            int count = 1;
            // An undrawn neighbour never equals a cell, so a run stops there as well as at the
            // row's end.
            while (column + count < picture.width && picture.At(row, column + count) == cell)
                ++count;
            out.Cells(cell, count);
            column += count;
        }
        // The break above leaves only the column loop, so each row gets its line end, and a row
        // with nothing drawn is a lone 18h.
        out.LineEnd();
    }
    return out.Take();
}

std::vector<std::uint8_t> ImageObject(const Picture& picture) {
    const std::vector<std::uint8_t> stream = CrunchStream(picture);
    if (stream.size() > 0xFFFF)
        throw KitError({}, picture.name + ": the crunched stream is over 65535 bytes");
    std::vector<std::uint8_t> object;
    AppendWord(object, static_cast<std::size_t>(picture.width));
    AppendWord(object, static_cast<std::size_t>(picture.depth));
    AppendWord(object, stream.size());
    object.insert(object.end(), stream.begin(), stream.end());
    return object;
}

std::string PicturesCpp(const std::vector<Picture>& pictures,
                        const std::vector<std::string>& from) {
    std::string text = "// Made by murkvale-kit crunch from";
    for (const auto& source : from) text += " " + source;
    text +=
        "; edit those, not this.\n\n#include \"screen/pictures.h\"\n\nnamespace mkv::screen {\n";
    for (const auto& picture : pictures) {
        const std::vector<std::uint8_t> object = ImageObject(picture);
        // The name becomes part of one C++ identifier and the whole of another, so it must be a
        // valid one and differ between pictures: Frame gives kFrameObject and Frame.
        text += "\nnamespace {\nconstexpr std::uint8_t k" + picture.name + "Object[] = {";
        for (std::size_t at = 0; at < object.size(); ++at) {
            // "0x1A," takes five characters and the terminator, which fit in eight.
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X,", object[at]);
            text += (at % 16 == 0 ? "\n    " : " ") + std::string(hex);
        }
        text += "\n};\n}  // namespace\nconst CrunchedImage " + picture.name + "{k" + picture.name +
                "Object};\n";
    }
    return text + "\n}  // namespace mkv::screen\n";
}

}  // namespace mkv::kit
