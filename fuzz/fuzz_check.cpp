// Any bytes as one of an issue's files, the others the sample's, through murkvale-kit check:
// the first byte picks the catalogue, the map or an article. Every finding must name a place
// inside the file it is about.

#include <string>

#include "fuzz_support.h"
#include "kit/check/issue_check.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mkv::fuzz::EnterScratchDirectory("check");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const char* names[] = {"MURKVALE.STR", "MURKVALE.MAP", "EDITOR.ART"};
    const std::string fuzzed = names[data[0] % 3];
    for (const char* name : names) {
        const std::string bytes =
            name == fuzzed ? std::string(mkv::fuzz::AsText(data + 1, size - 1))
                           : mkv::fuzz::ReadFile(std::string(MKV_ISSUE_DIR) + "/" + name);
        mkv::fuzz::WriteFile(name, bytes);
    }
    const mkv::kit::Findings findings = mkv::kit::CheckIssue(".");
    for (const auto& finding : findings.All()) {
        const auto& place = finding.place;
        if (place.line < 0 || place.column < 0 || (place.line == 0 && place.column != 0))
            __builtin_trap();
    }
    return 0;
}
