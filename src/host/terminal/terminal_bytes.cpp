/*
 * Caches the byte strings a terminal needs, so that terminfo's formatting is not repeated for
 * common requests. Glyphs and blank styles are worked out in the constructor, colours when a style
 * is first asked for, and moves and counts on demand. Small results within the usual ranges live
 * in fixed slots; longer ones, and those outside the ranges, go to a map keyed by capability and
 * number. Callers get views into this storage.
 */
#include "host/terminal/terminal_bytes.h"

#include <algorithm>

#include "pc/cp437.h"

namespace mkv::host {

TerminalBytes::TerminalBytes(const Terminfo& terminfo, std::vector<Rendition> styles)
    : info_(terminfo),
      renditions_(std::move(styles)),
      blankStyles_(renditions_.size()),
      foreground_(renditions_.size()),
      background_(renditions_.size()),
      coloursFormatted_(renditions_.size()) {
    // The first plain style of each background, of the few there are.
    std::vector<std::pair<int, int>> firstOfBackground;
    for (std::size_t style = 0; style < renditions_.size(); ++style) {
        const Rendition& rendition = renditions_[style];
        blankStyles_[style] = static_cast<int>(style);
        if (rendition.bold || rendition.blink || rendition.reverse)
            continue;
        const auto first = std::find_if(
            firstOfBackground.begin(), firstOfBackground.end(),
            [&](const std::pair<int, int>& seen) { return seen.first == rendition.background; });
        if (first == firstOfBackground.end()) {
            firstOfBackground.emplace_back(rendition.background, blankStyles_[style]);
        } else {
            blankStyles_[style] = first->second;
        }
    }
    for (int byte = 0; byte < 256; ++byte) {
        std::string bytes;
        pc::AppendUtf8(bytes, pc::Cp437ToUnicode(static_cast<std::uint8_t>(byte)));
        const auto index = static_cast<std::size_t>(byte);
        // Four bytes are room enough, as UTF-8 never takes more for one code point.
        std::copy(bytes.begin(), bytes.end(), utf8_[index].begin());
        utf8Length_[index] = static_cast<std::uint8_t>(bytes.size());
    }
}

std::string_view TerminalBytes::Foreground(int style) {
    FormatColours(style);
    return foreground_[static_cast<std::size_t>(style)];
}

std::string_view TerminalBytes::Background(int style) {
    FormatColours(style);
    return background_[static_cast<std::size_t>(style)];
}

void TerminalBytes::FormatColours(int style) {
    const auto index = static_cast<std::size_t>(style);
    // A separate flag is needed because a negative colour leaves its string empty, which would
    // look the same as one not yet formatted.
    if (coloursFormatted_[index])
        return;
    const Rendition& rendition = renditions_[index];
    if (rendition.foreground >= 0)
        foreground_[index] = info_.Param(info_.setaf, rendition.foreground);
    if (rendition.background >= 0)
        background_[index] = info_.Param(info_.setab, rendition.background);
    coloursFormatted_[index] = true;
}

// The repeat's glyph is a parameter of one byte: formatted with a stand-in, which the glyph's
// own bytes replace. An entry that puts anything before it is not used.
std::string TerminalBytes::Format(Numbered capability, int number) const {
    if (capability == Numbered::kRepeat) {
        constexpr char kStandIn = 'x';
        std::string bytes = info_.Param(info_.rep, kStandIn, number);
        if (!bytes.starts_with(kStandIn))
            return {};
        return bytes.substr(1);
    }
    // The order must follow Numbered from kColumn to kScrollDown, since the enumerator is the
    // index. kRepeat has no entry here and is answered above.
    const std::string* const formats[] = {&info_.hpa, &info_.vpa, &info_.cuf,  &info_.cub,
                                          &info_.cud, &info_.cuu, &info_.indn, &info_.rin};
    return info_.Param(*formats[static_cast<std::size_t>(capability)], number);
}

std::string_view TerminalBytes::Param(Numbered capability, int number) {
    const auto which = static_cast<std::size_t>(capability);
    // The capability fills the top byte: kRight (2) with 200 gives 0x020000C8.
    const auto key = static_cast<std::uint32_t>(which << 24 | static_cast<std::uint32_t>(number));
    if (number < 0 || number >= kNumbersKept) {
        // A map's elements stay where they are when others are added, so views given out earlier
        // remain valid.
        auto& kept = others_[key];
        if (kept.empty())
            kept = Format(capability, number);
        return kept;
    }
    // Each capability has a run of kNumbersKept slots: kLeft (3) with 5 is slot 3 * 128 + 5 = 389.
    Slot& slot = numbered_[which * static_cast<std::size_t>(kNumbersKept) +
                           static_cast<std::size_t>(number)];
    // kUnfilled cannot be a real length, as a slot holds at most 15 bytes. Length 0 is a kept
    // answer: the entry lacks the capability.
    if (slot.length != kUnfilled)
        return {slot.bytes.data(), slot.length};
    return Keep(slot, Format(capability, number), key);
}

std::string_view TerminalBytes::CursorTo(int row, int column) {
    // The top byte 0xFF keeps cursor moves apart from the keys Param makes, whose top byte is the
    // capability's small number.
    const auto key = static_cast<std::uint32_t>(
        0xFF000000U | static_cast<std::uint32_t>(row) << 12 | static_cast<std::uint32_t>(column));
    if (row < 1 || row > pc::kScreenRows || column < 1 || column > pc::kScreenColumns) {
        auto& kept = others_[key];
        if (kept.empty())
            kept = info_.Param(info_.cup, row - 1, column - 1);
        return kept;
    }
    // Rows of one column lie side by side: row 3 of column 2 is slot kScreenRows + 2. The
    // terminal's own numbers count from 0, hence the subtractions when formatting.
    Slot& slot = cursorTo_[static_cast<std::size_t>((column - 1) * pc::kScreenRows + row - 1)];
    if (slot.length != kUnfilled)
        return {slot.bytes.data(), slot.length};
    return Keep(slot, info_.Param(info_.cup, row - 1, column - 1), key);
}

// Stores the bytes in the slot if they fit. Otherwise they go to the map under the key and the
// slot stays unfilled, so a later request formats them again.
std::string_view TerminalBytes::Keep(Slot& slot, const std::string& bytes, std::uint32_t key) {
    if (bytes.size() > slot.bytes.size())
        return others_[key] = bytes;
    std::copy(bytes.begin(), bytes.end(), slot.bytes.begin());
    slot.length = static_cast<std::uint8_t>(bytes.size());
    return {slot.bytes.data(), slot.length};
}

}  // namespace mkv::host
