// MURKVALE.MAP from the fuzzer, through the whole start-up load, then a click on every cell
// and just outside the screen.

#include "data/screen_map.h"
#include "magazine_load.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mkv::fuzz::EnterScratchDirectory("screen-map");
    mkv::fuzz::WriteFile("MURKVALE.STR", mkv::fuzz::SampleFile("MURKVALE.STR"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    mkv::fuzz::WriteFile("MURKVALE.MAP", mkv::fuzz::AsText(data, size));
    mkv::fuzz::LoadMagazine([](const mkv::data::Magazine& magazine) {
        for (int row = 0; row <= mkv::data::kMapRows + 1; ++row) {
            for (int column = -1; column <= 81; ++column) {
                const mkv::data::HotSpot spot = HotSpotAt(magazine.screenMap, row, column);
                // Codes are bytes less 64; 250 is none, so no spot can lie outside this.
                if (spot < -64 || spot > 255 - 64)
                    std::abort();
            }
        }
    });
    return 0;
}
