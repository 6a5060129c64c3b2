/*
 * Bytes given to Feed pass through libvterm's parser, which updates a screen buffer and answers
 * queries. The reading methods fetch cells from that buffer on demand, so they reflect what has
 * been fed so far. Terminal modes come the other way: libvterm calls TerminalProperties::Set,
 * which stores them in the VirtualTerminal passed as user data.
 */
#include "e2e/virtual_terminal.h"

#include <vterm.h>

#include <algorithm>
#include <array>
#include <vector>

#include "pc/cp437.h"

namespace mkv::testing {

namespace {

// An indexed colour leaves rgb untouched; any other sets index to -2 and packs the channels as
// 0xRRGGBB, so red 0x12, green 0x34, blue 0x56 gives 0x123456.
void ColourOf(const VTermColor& colour, int& index, std::uint32_t& rgb) {
    if (VTERM_COLOR_IS_INDEXED(&colour)) {
        index = colour.indexed.idx;
    } else {
        index = -2;
        rgb = std::uint32_t{colour.rgb.red} << 16 | std::uint32_t{colour.rgb.green} << 8 |
              colour.rgb.blue;
    }
}

}  // namespace

// Outside the unnamed namespace because the class befriends mkv::testing::TerminalProperties; a
// type of that name inside it would be a different one without access to the private fields.
struct TerminalProperties {
    static int Set(VTermProp prop, VTermValue* value, void* user) {
        auto& terminal = *static_cast<VirtualTerminal*>(user);
        switch (prop) {
            case VTERM_PROP_ALTSCREEN:
                terminal.altScreen_ = value->boolean;
                break;
            case VTERM_PROP_CURSORVISIBLE:
                terminal.cursorVisible_ = value->boolean;
                break;
            case VTERM_PROP_MOUSE:
                terminal.mouseMode_ = value->number;
                break;
            default:
                break;
        }
        return 1;
    }
};

namespace {

// The entries are positional: the fourth is libvterm's property callback, and null ones are not
// called.
const VTermScreenCallbacks kCallbacks = {
    nullptr, nullptr, nullptr, TerminalProperties::Set, nullptr, nullptr, nullptr, nullptr,
};

}  // namespace

VirtualTerminal::VirtualTerminal(int columns, int rows) : columns_(columns), rows_(rows) {
    vterm_ = vterm_new(rows_, columns_);
    vterm_set_utf8(vterm_, 1);
    screen_ = vterm_obtain_screen(vterm_);
    vterm_screen_enable_altscreen(screen_, 1);
    // The callbacks go in before the reset, since the reset itself reports initial property values
    // through Set.
    vterm_screen_set_callbacks(screen_, &kCallbacks, this);
    vterm_screen_reset(screen_, 1);
}

VirtualTerminal::~VirtualTerminal() {
    // This frees the screen as well, which belongs to the VTerm.
    vterm_free(vterm_);
}

void VirtualTerminal::Feed(std::string_view bytes) {
    std::vector<char> whole(split_.begin(), split_.end());
    whole.insert(whole.end(), bytes.begin(), bytes.end());
    split_.clear();
    // The last lead byte, if the character it begins is not all there yet.
    const std::size_t size = whole.size();
    // An unfinished character has at most three bytes present, so looking back three is enough.
    // For a feed ending in E2 96, back 1 is a continuation byte and back 2 finds E2 with length 3,
    // so both bytes wait in split_ and a following 91 completes them.
    for (std::size_t back = 1; back <= std::min<std::size_t>(3, size); ++back) {
        const auto byte = static_cast<unsigned char>(whole[size - back]);
        if ((byte & 0xC0) == 0x80)
            continue;
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        if (length > back) {
            split_.assign(whole.end() - static_cast<std::ptrdiff_t>(back), whole.end());
            whole.resize(size - back);
        }
        break;
    }
    vterm_input_write(vterm_, whole.data(), whole.size());
}

std::string VirtualTerminal::TakeAnswers() {
    std::string answers;
    std::array<char, 1024> buffer;
    // Reading removes the bytes from libvterm's output buffer, so a second call returns only newer
    // answers.
    while (const auto length = vterm_output_read(vterm_, buffer.data(), buffer.size())) {
        answers.append(buffer.data(), length);
    }
    return answers;
}

void VirtualTerminal::Resize(int columns, int rows) {
    columns_ = columns;
    rows_ = rows;
    vterm_set_size(vterm_, rows, columns);
}

std::string VirtualTerminal::Text(int row, int firstColumn, int lastColumn) const {
    std::string text;
    for (int column = firstColumn; column <= lastColumn; ++column) {
        VTermScreenCell cell{};
        vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
        if (cell.chars[0] == 0xFFFFFFFF)
            continue;  // the right half of a wide glyph
        // Only the cell's first code point is kept, and a wide glyph adds one character for two
        // columns, so positions in the string can differ from columns.
        pc::AppendUtf8(text, cell.chars[0] == 0 ? U' ' : cell.chars[0]);
    }
    return text;
}

std::vector<std::string> VirtualTerminal::Rows() const {
    std::vector<std::string> rows;
    for (int row = 1; row <= rows_; ++row) rows.push_back(Text(row, 1, columns_));
    return rows;
}

bool VirtualTerminal::ScreenContains(std::string_view text) const {
    // Rows are searched one at a time, so text that wraps onto the next row is not found.
    for (const std::string& row : Rows()) {
        if (row.find(text) != std::string::npos)
            return true;
    }
    return false;
}

CellColours VirtualTerminal::ColoursAt(int column, int row) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
    CellColours colours;
    ColourOf(cell.fg, colours.foreground, colours.foregroundRgb);
    ColourOf(cell.bg, colours.background, colours.backgroundRgb);
    // Default colours also carry an indexed or RGB form, so this check comes after ColourOf and
    // overrides its index.
    if (VTERM_COLOR_IS_DEFAULT_FG(&cell.fg))
        colours.foreground = -1;
    if (VTERM_COLOR_IS_DEFAULT_BG(&cell.bg))
        colours.background = -1;
    colours.blink = cell.attrs.blink;
    colours.bold = cell.attrs.bold;
    colours.reverse = cell.attrs.reverse;
    return colours;
}

char32_t VirtualTerminal::GlyphAt(int column, int row) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
    return cell.chars[0] == 0 ? U' ' : cell.chars[0];
}

}  // namespace mkv::testing
