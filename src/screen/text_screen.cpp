/*
 * Holds no position or colour of its own: both live in the print state of the machine's video, so
 * a value set here lasts until something changes it there.
 */
#include "screen/text_screen.h"

namespace mkv::screen {

void TextScreen::SetTextMode() {
    machine_.SetTextMode80x50();
}

void TextScreen::ClearScreen() {
    const std::uint8_t attribute = State().attribute;
    auto& cells = machine_.Video().Shown();
    for (std::size_t at = 0; at < cells.size(); at += 2) {
        cells[at] = ' ';
        cells[at + 1] = attribute;
    }
    State().row = 1;
    State().column = 1;
}

void TextScreen::SetColor(int foreground, int background) {
    // The masks keep bit 7 clear: SetColor(8, 7) gives 0x78.
    State().attribute = static_cast<std::uint8_t>(((background & 0x07) << 4) | (foreground & 0x0F));
}

void TextScreen::MoveCursor(int row, int column) {
    State().row = row;
    State().column = column;
}

void TextScreen::PrintText(std::string_view text) {
    auto& video = machine_.Video();
    // Counts the cursor's own cell: column 80 leaves 1, column 76 leaves 5.
    const auto room = static_cast<std::size_t>(pc::kScreenColumns + 1 - State().column);
    if (text.size() > room && State().column != 1)
        video.NewLine();
    video.PutText(text);
}

void TextScreen::PrintLine(std::string_view text) {
    PrintText(text);
    machine_.Video().NewLine();
}

}  // namespace mkv::screen
