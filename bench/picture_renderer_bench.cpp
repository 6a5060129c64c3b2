// Drawing the full pictures, each cell behind its wait for the display.

#include <benchmark/benchmark.h>

#include "host/scripted/scripted_host.h"
#include "screen/picture_renderer.h"
#include "screen/pictures.h"

namespace {

// The host, machine and video mode are set up once, before the timed loop. Each iteration then
// draws the same picture again at the same place on the same machine, so only the drawing is
// counted.
void DrawPicture(benchmark::State& state, const mkv::screen::CrunchedImage& image) {
    mkv::host::ScriptedHost host;
    mkv::pc::Machine machine(host);
    machine.Video().SetMode(mkv::pc::kModeColour80, 50);
    for (auto _ : state) {
        mkv::screen::DrawCrunchedImage(machine, image.ImageAddress(), 0);
        benchmark::DoNotOptimize(machine.Video().Shown().data());
    }
}

void BM_MenuFrame(benchmark::State& state) {
    DrawPicture(state, mkv::screen::MenuFrame);
}
void BM_SetupScreen(benchmark::State& state) {
    DrawPicture(state, mkv::screen::SetupScreen);
}
BENCHMARK(BM_MenuFrame);
BENCHMARK(BM_SetupScreen);

}  // namespace
