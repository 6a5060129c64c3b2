// MURKVALE.STR from the fuzzer, through the whole start-up load.

#include "magazine_load.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mkv::fuzz::EnterScratchDirectory("catalogue");
    mkv::fuzz::WriteFile("MURKVALE.MAP", mkv::fuzz::SampleFile("MURKVALE.MAP"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    mkv::fuzz::WriteFile("MURKVALE.STR", mkv::fuzz::AsText(data, size));
    mkv::fuzz::LoadMagazine([](const mkv::data::Magazine& magazine) {
        // Every entry the menu may ask for, in range or not.
        std::size_t bytes = 0;
        for (int section = 0; section <= mkv::data::kSections + 1; ++section) {
            for (int entry = 0; entry <= mkv::data::kEntriesPerSection + 1; ++entry) {
                bytes += magazine.catalogue.Entry(section, entry).title.size();
            }
        }
        (void)bytes;
    });
    return 0;
}
