#include "app/open_article.h"

#include "data/article_first_pass.h"
#include "data/article_target.h"
#include "data/decode_article.h"
#include "screen/menu_drawing.h"
#include "screen/picture_renderer.h"
#include "screen/pictures.h"
#include "screen/progress_bar.h"

namespace mkv::app {

namespace {

constexpr int kStatusRow = 47;
constexpr int kLoadingColumn = 8;
constexpr int kDecodingColumn = 42;
constexpr std::string_view kLoadingText = " Data being loaded into memory.";
constexpr std::string_view kDecodingText = "   Decryption process active.";

// The two texts of the decoding screen's status line; the active phase is the red one.
void WriteStatusLine(Program& program, bool decoding) {
    auto& text = program.screen;
    text.SetColor(decoding ? 8 : 4, 7);
    text.MoveCursor(kStatusRow, kLoadingColumn);
    text.PrintLine(kLoadingText);
    text.SetColor(decoding ? 4 : 8, 7);
    text.MoveCursor(kStatusRow, kDecodingColumn);
    text.PrintLine(kDecodingText);
}

// An update that would draw the bar just as the last one did is left out, and one that
// lengthens it writes only the new cells: the rest would change nothing on the screen, nor
// the print position and colour, which it sets the same way.
class ProgressOnScreen final : public data::DecodeProgress {
  public:
    explicit ProgressOnScreen(screen::TextScreen& text) : text_(text) {}
    void Update(std::int32_t decodedCount, std::int32_t decodedLength) override {
        const int end = screen::ProgressBarEnd(decodedCount, decodedLength);
        if (end == drawnEnd_)
            return;
        screen::ExtendProgressBar(text_, drawnEnd_, decodedCount, decodedLength);
        drawnEnd_ = end;
    }

  private:
    screen::TextScreen& text_;
    int drawnEnd_ = 0;
};

}  // namespace

void OpenArticle(Program& program) {
    auto& state = program.state;
    const std::string& target =
        program.magazine.catalogue.Entry(state.currentSection, state.currentEntry).target;
    input::HideMouseCursor(program.mouse, state);
    screen::DrawCrunchedImage(program.machine, screen::DecodingScreen.ImageAddress(), 0);
    WriteStatusLine(program, false);
    input::ShowMouseCursor(program.mouse, state);
    program.magazine.pageStore.KeepFirst(0);
    data::CheckArticleTarget(target);
    state.lineCount =
        data::ReadArticleAsText(program.machine.Files(), target, program.magazine.pageStore);
    state.mode = data::kModeReader;
    state.savedSection = state.currentSection;
    state.topLine = 1;
    state.panelDrawn = 0;
    state.handled = 1;
    WriteStatusLine(program, true);
    ProgressOnScreen progress(program.screen);
    state.lineCount = data::DecodeArticle(program.decoder, program.machine.Files(), target,
                                          program.magazine.pageStore, &progress);
    program.magazine.pageStore.KeepFirst(state.lineCount);
    screen::DrawFrame(program.view);
    screen::DrawContents(program.view);
}

}  // namespace mkv::app
