/*
 * Decodes a whole XBin file into cells. ReadXBin takes the header, steps over palette and font
 * with a note for each, checks that the bytes left could fill the width and height, then draws the
 * cells byte by byte through CellReader, which throws when they run out. IsXBin has to be asked
 * first, since ReadXBin does not test the mark itself.
 */
#include "kit/art/xbin_form.h"

#include "kit/common/kit_error.h"

namespace mkv::kit {

namespace {

// Five bytes long, so the width starts at byte 5 of the header.
constexpr std::string_view kMark = "XBIN\x1A";
constexpr std::size_t kHeaderBytes = 11;
constexpr std::size_t kPaletteBytes = 48;
constexpr std::uint8_t kHasPalette = 1;
constexpr std::uint8_t kHasFont = 2;
constexpr std::uint8_t kCompressed = 4;
constexpr std::uint8_t kNonBlink = 8;
constexpr std::uint8_t kFont512 = 16;
// A compressed run: the top two bits say what repeats, the low six bits one less than its
// length.
constexpr int kRaw = 0;
constexpr int kSameCharacter = 1;
constexpr int kSameAttribute = 2;
constexpr int kSameCell = 3;

class CellReader {
  public:
    // The bytes are held as a view and the name by reference, so both must outlive the reader.
    CellReader(std::string_view bytes, const std::string& fileName)
        : bytes_(bytes), fileName_(fileName) {}
    std::uint8_t Next() {
        if (at_ == bytes_.size())
            throw KitError({fileName_}, "its cells end before its height is filled");
        return static_cast<std::uint8_t>(bytes_[at_++]);
    }

  private:
    std::string_view bytes_;
    const std::string& fileName_;
    std::size_t at_ = 0;
};

// Byte 0x44 is kind 1 with length 5: one character follows, then five attributes, 7 bytes in all
// for 5 cells. Byte 0xC4 is kind 3: one character and one attribute follow, 3 bytes for 5 cells.
void ReadCompressed(CellReader& in, std::vector<pc::TextCell>& cells, std::size_t count) {
    while (cells.size() < count) {
        const std::uint8_t run = in.Next();
        const int kind = run >> 6;
        // A run that goes past the last cell is cut to the cells still wanted, so the result holds
        // exactly `count` of them.
        const int length = std::min<int>((run & 0x3F) + 1, static_cast<int>(count - cells.size()));
        std::uint8_t character = kind == kSameCharacter || kind == kSameCell ? in.Next() : 0;
        std::uint8_t attribute = kind == kSameAttribute || kind == kSameCell ? in.Next() : 0;
        for (int i = 0; i < length; ++i) {
            // The character is taken before the attribute, as a raw run stores them in that order
            // for each cell.
            if (kind == kRaw || kind == kSameAttribute)
                character = in.Next();
            if (kind == kRaw || kind == kSameCharacter)
                attribute = in.Next();
            cells.push_back({character, attribute});
        }
    }
}

}  // namespace

bool IsXBin(std::string_view bytes) {
    return bytes.starts_with(kMark);
}

EditorArt ReadXBin(std::string_view bytes, const std::string& fileName,
                   std::vector<Diagnostic>& notes) {
    if (bytes.size() < kHeaderBytes)
        throw KitError({fileName}, "its XBin header is cut short");
    const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); };
    EditorArt art;
    art.width = byte(5) | byte(6) << 8;
    art.depth = byte(7) | byte(8) << 8;
    const std::size_t fontHeight = byte(9);
    const std::uint8_t flags = byte(10);
    art.iceColours = (flags & kNonBlink) != 0;
    std::size_t at = kHeaderBytes;
    if ((flags & kHasPalette) != 0) {
        notes.push_back({{fileName},
                         Severity::Note,
                         "its palette is left out: the reader shows the VGA's own 16 colours"});
        at += kPaletteBytes;
    }
    if ((flags & kHasFont) != 0) {
        notes.push_back({{fileName},
                         Severity::Note,
                         "its font is left out: the reader shows the code page 437 font"});
        // At height 16 a font takes 16 * 256 = 4096 bytes, or 8192 with 512 characters.
        at += fontHeight * ((flags & kFont512) != 0 ? 512 : 256);
    }
    if ((flags & kFont512) != 0) {
        notes.push_back({{fileName},
                         Severity::Warning,
                         "it has a font of 512 characters, whose second half attribute bit 3 "
                         "chooses; the reader has 256, so that bit makes a bright foreground"});
    }
    // Has to come before the subtraction below, where an `at` past the end would wrap round to a
    // huge number. A depth of 0 passes and gives no cells.
    if (art.width == 0 || at > bytes.size())
        throw KitError({fileName}, "its XBin header, palette or font is cut short");
    const std::size_t count =
        static_cast<std::size_t>(art.width) * static_cast<std::size_t>(art.depth);
    // A compressed run holds up to 64 cells in 2 bytes or more: a width and height the bytes
    // cannot fill are refused before any room is taken for them.
    const std::size_t available = bytes.size() - at;
    const bool compressed = (flags & kCompressed) != 0;
    // 80 by 50 is 4000 cells: raw they need 8000 bytes, compressed at least 4000 / 32 = 125. For
    // compressed cells this is a lower bound, so CellReader can still run out later.
    if (count / (compressed ? 32 : 1) > (compressed ? available : available / 2))
        throw KitError({fileName}, "its cells end before its height is filled");
    CellReader in(bytes.substr(at), fileName);
    art.cells.reserve(count);
    if (compressed) {
        ReadCompressed(in, art.cells, count);
    } else {
        while (art.cells.size() < count) {
            const std::uint8_t character = in.Next();
            art.cells.push_back({character, in.Next()});
        }
    }
    for (auto& cell : art.cells) {
        if (cell.character == 0)
            cell.character = ' ';  // character 0 shows as a blank
    }
    return art;
}

}  // namespace mkv::kit
