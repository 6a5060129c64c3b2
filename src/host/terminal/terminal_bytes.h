#pragma once
// What each style, glyph and cursor move takes on one terminal, worked out once: the styles
// and glyphs when made, a move the first time it is asked for (terminfo's formatting is slow
// beside the rest of a key's answer).

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/terminal/terminfo.h"
#include "host/terminal/text_colours.h"
#include "pc/text_cell.h"

namespace mkv::host {

class TerminalBytes {
  public:
    // The capabilities with one number: a column or row counted from 0, or a count. kRepeat is
    // what follows a glyph to have it that many times in all.
    enum class Numbered {
        kColumn,
        kRow,
        kRight,
        kLeft,
        kDown,
        kUp,
        kScrollUp,
        kScrollDown,
        kRepeat
    };

    // How each PC attribute is drawn, by its number; the terminal's own colours are style
    // kTerminalColours, which follows them. The entry must outlive this.
    TerminalBytes(const Terminfo& terminfo, std::vector<Rendition> styles);
    TerminalBytes(const TerminalBytes&) = delete;
    TerminalBytes& operator=(const TerminalBytes&) = delete;

    const Terminfo& Info() const { return info_; }
    const Rendition& RenditionOf(int style) const {
        return renditions_[static_cast<std::size_t>(style)];
    }
    std::size_t StyleCount() const { return renditions_.size(); }
    // The one style that stands for every style whose blank looks the same: the same
    // background and no attribute (a blank's foreground never shows). Others stand for
    // themselves.
    int BlankStyle(int style) const { return blankStyles_[static_cast<std::size_t>(style)]; }
    // A style's colours as sent; formatted the first time a style is drawn.
    std::string_view Foreground(int style);
    std::string_view Background(int style);
    // A code page 437 glyph in UTF-8.
    std::string_view Glyph(std::uint8_t glyph) const {
        return {utf8_[glyph].data(), utf8Length_[glyph]};
    }

    // Empty where the entry lacks the capability. Valid as long as this lives.
    std::string_view Param(Numbered capability, int number);
    // Rows and columns counted from 1.
    std::string_view CursorTo(int row, int column);

  private:
    static constexpr std::uint8_t kUnfilled = 0xFF;
    static constexpr int kNumbersKept = 128;
    static constexpr std::size_t kNumberedCapabilities =
        static_cast<std::size_t>(Numbered::kRepeat) + 1;
    struct Slot {
        std::uint8_t length = kUnfilled;
        std::array<char, 15> bytes{};
    };
    // Slots made a block at a time, when one in the block is first asked for: the first picture
    // asks for few of them, and memory untouched costs nothing at start-up.
    class Slots {
      public:
        explicit Slots(std::size_t count) : blocks_((count + kBlock - 1) / kBlock) {}
        Slot& operator[](std::size_t index) {
            auto& block = blocks_[index / kBlock];
            if (!block)
                block = std::make_unique<std::array<Slot, kBlock>>();
            return (*block)[index % kBlock];
        }

      private:
        static constexpr std::size_t kBlock = 64;
        std::vector<std::unique_ptr<std::array<Slot, kBlock>>> blocks_;
    };
    std::string Format(Numbered capability, int number) const;
    std::string_view Keep(Slot& slot, const std::string& bytes, std::uint32_t key);
    void FormatColours(int style);

    const Terminfo& info_;
    std::vector<Rendition> renditions_;
    std::vector<int> blankStyles_;
    // Empty until formatted, as a colour is that the style leaves as the terminal's own.
    std::vector<std::string> foreground_;
    std::vector<std::string> background_;
    std::vector<bool> coloursFormatted_;
    std::array<std::array<char, 4>, 256> utf8_{};
    std::array<std::uint8_t, 256> utf8Length_{};
    Slots numbered_{kNumberedCapabilities * kNumbersKept};
    // Within the picture, a column after another: most moves go to a few columns.
    Slots cursorTo_{static_cast<std::size_t>(pc::kScreenRows * pc::kScreenColumns)};
    std::map<std::uint32_t, std::string> others_;  // too long for a slot, or outside the picture
};

}  // namespace mkv::host
