#include "kit/art/ansi_form.h"

#include <vterm.h>

#include <array>
#include <memory>

#include "kit/common/kit_error.h"
#include "pc/cp437.h"
#include "raster/palette.h"

namespace mkv::kit {

namespace {

// Rows the emulator keeps on its screen; rows that scroll off its top are kept as they go.
constexpr int kScreenRows = 500;
constexpr int kWidestArt = 1000;
constexpr std::size_t kTallestArt = 10000;
constexpr std::size_t kPlayedAtOnce = 4096;
constexpr std::uint8_t kEscape = 0x1B;
constexpr std::uint8_t kEndOfFile = 0x1A;
// The terminal's colour order (red first) to the PC's (blue first).
constexpr std::array<int, 8> kPcColour = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int kDefaultForeground = 7;
constexpr int kDefaultBackground = 0;

// The length of the control sequence at the start of `bytes` (ESC [, parameters, one final
// byte), or 0 when it is none.
std::size_t ControlSequence(std::string_view bytes) {
    if (bytes.size() < 2 || bytes[0] != '\x1b' || bytes[1] != '[')
        return 0;
    std::size_t at = 2;
    while (at < bytes.size() && bytes[at] >= 0x20 && bytes[at] <= 0x3F) ++at;
    return at < bytes.size() && bytes[at] >= 0x40 && bytes[at] <= 0x7E ? at + 1 : 0;
}

// A sequence ANSI art may use, as the emulator takes it safely: at most 16 parameters of at
// most five digits each (more make it fail), and no repeat of the last glyph (ESC [ n b),
// which with no glyph before it it would repeat for ever.
bool Playable(std::string_view sequence) {
    constexpr int kMostParameters = 16;
    constexpr int kMostDigits = 5;
    if (sequence.back() == 'b')
        return false;
    int parameters = 1;
    int digits = 0;
    for (const char c : sequence.substr(2, sequence.size() - 3)) {
        if (c == ';') {
            ++parameters;
            digits = 0;
        } else if (c >= '0' && c <= '9' && ++digits > kMostDigits) {
            return false;
        }
    }
    return parameters <= kMostParameters;
}

// The bytes as the emulator takes them: the line ends, backspaces and tabs ANSI art moves with,
// its control sequences, and every other byte as its code page 437 glyph in UTF-8. An escape
// that starts no control sequence is left out, so that only whole sequences reach the
// emulator's parser.
std::string AsUnicode(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const auto byte = static_cast<std::uint8_t>(bytes[at]);
        if (byte == kEndOfFile)
            break;
        if (byte == kEscape) {
            const std::size_t length = ControlSequence(bytes.substr(at));
            if (length > 0 && Playable(bytes.substr(at, length)))
                text += bytes.substr(at, length);
            at += length == 0 ? 0 : length - 1;
        } else if (byte == '\r' || byte == '\n' || byte == '\b' || byte == '\t') {
            text += static_cast<char>(byte);
        } else {
            pc::AppendUtf8(text, byte == 0 ? U' ' : pc::Cp437ToUnicode(byte));
        }
    }
    return text;
}

int NearestPcColour(const VTermColor& colour) {
    int best = 0;
    long bestDistance = -1;
    for (int index = 0; index < 16; ++index) {
        const raster::Rgb rgb = raster::kVgaPalette[static_cast<std::size_t>(index)];
        const long red = static_cast<long>(rgb >> 16 & 0xFF) - colour.rgb.red;
        const long green = static_cast<long>(rgb >> 8 & 0xFF) - colour.rgb.green;
        const long blue = static_cast<long>(rgb & 0xFF) - colour.rgb.blue;
        const long distance = red * red + green * green + blue * blue;
        if (bestDistance < 0 || distance < bestDistance) {
            best = index;
            bestDistance = distance;
        }
    }
    return best;
}

int PcColour(const VTermColor& colour, int byDefault) {
    if (VTERM_COLOR_IS_DEFAULT_FG(&colour) || VTERM_COLOR_IS_DEFAULT_BG(&colour))
        return byDefault;
    if (VTERM_COLOR_IS_INDEXED(&colour)) {
        const int index = colour.indexed.idx;
        return index < 16 ? (index & 8) | kPcColour[static_cast<std::size_t>(index & 7)]
                          : byDefault;
    }
    return NearestPcColour(colour);
}

class Emulator {
  public:
    Emulator(int columns, const std::string& fileName)
        : columns_(columns),
          fileName_(fileName),
          vterm_(vterm_new(kScreenRows, columns), vterm_free) {
        vterm_set_utf8(vterm_.get(), 1);
        screen_ = vterm_obtain_screen(vterm_.get());
        vterm_screen_set_callbacks(screen_, &kCallbacks, this);
        vterm_screen_reset(screen_, 1);
    }

    // The cursor saved and restored as ANSI art means it (ESC [ s, ESC [ u): its place alone,
    // not its colours. The emulator takes ESC [ s for the margins of a later terminal, so the
    // text is played up to each, and the place put back by a cursor move.
    void Play(std::string_view text) {
        constexpr std::string_view kSave = "\x1b[s";
        constexpr std::string_view kRestore = "\x1b[u";
        while (!text.empty()) {
            const std::size_t save = text.find(kSave);
            const std::size_t restore = text.find(kRestore);
            const std::size_t next = std::min(save, restore);
            PlayPieces(text.substr(0, next));
            if (next == std::string_view::npos)
                return;
            VTermState* state = vterm_obtain_state(vterm_.get());
            if (next == save) {
                vterm_state_get_cursorpos(state, &saved_);
            } else {
                const std::string move = "\x1b[" + std::to_string(saved_.row + 1) + ";" +
                                         std::to_string(saved_.col + 1) + "H";
                PlayPieces(move);
            }
            text.remove_prefix(next + kSave.size());
        }
    }

    // The rows that scrolled off, then the screen's, down to `depth` or to its last drawn row.
    EditorArt Cells(int depth) {
        EditorArt art;
        art.width = columns_;
        art.cells = std::move(scrolledOff_);
        for (int row = 0; row < kScreenRows; ++row) {
            for (int column = 0; column < columns_; ++column) {
                VTermScreenCell cell{};
                vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
                art.cells.push_back(Cell(cell));
            }
        }
        const std::size_t width = static_cast<std::size_t>(columns_);
        std::size_t rows = art.cells.size() / width;
        if (depth > 0) {
            rows = std::min(rows, static_cast<std::size_t>(depth));
        } else {
            while (rows > 0 && RowIsBlank(art.cells, (rows - 1) * width, width)) --rows;
        }
        art.cells.resize(rows * width);
        art.depth = static_cast<int>(rows);
        return art;
    }

    int Unmapped() const { return unmapped_; }

  private:
    // A piece at a time, so that art taller than any screen is refused before it fills memory.
    void PlayPieces(std::string_view text) {
        while (!text.empty()) {
            const std::size_t piece = std::min(text.size(), kPlayedAtOnce);
            vterm_input_write(vterm_.get(), text.data(), piece);
            text.remove_prefix(piece);
            if (scrolledOff_.size() / static_cast<std::size_t>(columns_) > kTallestArt) {
                throw KitError({fileName_}, "runs on past " + std::to_string(kTallestArt) +
                                                " rows; the kit takes no taller art");
            }
        }
    }

    static int PushLine(int columns, const VTermScreenCell* cells, void* user) {
        auto& emulator = *static_cast<Emulator*>(user);
        for (int column = 0; column < columns; ++column)
            emulator.scrolledOff_.push_back(emulator.Cell(cells[column]));
        return 1;
    }

    static bool RowIsBlank(const std::vector<pc::TextCell>& cells, std::size_t from,
                           std::size_t width) {
        for (std::size_t at = from; at < from + width; ++at) {
            if (cells[at] != pc::TextCell{' ', kDefaultForeground})
                return false;
        }
        return true;
    }

    pc::TextCell Cell(const VTermScreenCell& cell) {
        int foreground = PcColour(cell.fg, kDefaultForeground);
        int background = PcColour(cell.bg, kDefaultBackground);
        if (cell.attrs.bold && foreground < 8)
            foreground += 8;
        if (cell.attrs.reverse)
            std::swap(foreground, background);
        // Bit 7 is blink, or with iCE colours a bright background: either way the same bit.
        const bool bit7 = cell.attrs.blink || background >= 8;
        const auto attribute =
            static_cast<std::uint8_t>((bit7 ? 0x80 : 0) | (background & 7) << 4 | foreground);
        std::uint8_t character = ' ';
        if (cell.chars[0] != 0) {
            const auto glyph = pc::UnicodeToCp437(cell.chars[0]);
            if (glyph) {
                character = *glyph;
            } else {
                ++unmapped_;
            }
        }
        return {character, attribute};
    }

    static constexpr VTermScreenCallbacks kCallbacks = {
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &Emulator::PushLine, nullptr,
    };

    int columns_;
    const std::string& fileName_;
    std::unique_ptr<VTerm, void (*)(VTerm*)> vterm_;
    VTermScreen* screen_ = nullptr;
    VTermPos saved_{0, 0};
    std::vector<pc::TextCell> scrolledOff_;
    int unmapped_ = 0;
};

}  // namespace

EditorArt ReadAnsi(const SauceSplit& file, std::optional<int> width, const std::string& fileName,
                   std::vector<Diagnostic>& notes) {
    const int columns = width.value_or(file.sauce ? file.sauce->Width().value_or(pc::kScreenColumns)
                                                  : pc::kScreenColumns);
    if (columns > kWidestArt)
        throw KitError({fileName}, "is " + std::to_string(columns) +
                                       " columns wide; the kit takes ANSI art up to 1000");
    Emulator emulator(columns, fileName);
    emulator.Play(AsUnicode(file.content));
    const int depth =
        file.sauce && file.sauce->dataType == Sauce::Character ? file.sauce->info2 : 0;
    EditorArt art = emulator.Cells(depth);
    art.iceColours = file.sauce && file.sauce->IceColours();
    if (emulator.Unmapped() > 0) {
        notes.push_back({{fileName},
                         Severity::Warning,
                         std::to_string(emulator.Unmapped()) +
                             " characters have no code page 437 form and came in as blanks"});
    }
    return art;
}

}  // namespace mkv::kit
