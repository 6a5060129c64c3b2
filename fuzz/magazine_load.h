#pragma once
// The start-up load as the reader runs it: the catalogue, the screen map and the insults, each
// with its status lines, on a scripted PC. One of the two files comes from the fuzzer, the
// other from the sample issue.

#include <cstdlib>
#include <string>

#include "app/program.h"
#include "app/start_up.h"
#include "data/built_in_tables.h"
#include "fuzz_support.h"
#include "host/scripted/scripted_host.h"

namespace mkv::fuzz {

inline std::string SampleFile(const std::string& name) {
    return ReadFile(std::string(MKV_ISSUE_DIR) + "/" + name);
}

// Loads what the directory holds; a failure other than running out of input, or a file left
// open afterwards, is a finding. Gives the program's tables to the check that follows.
template <typename Check>
void LoadMagazine(Check check) {
    host::ScriptedHost host;
    pc::Machine machine(host);
    app::Program program(machine);
    program.screen.SetTextMode();
    program.screen.ClearScreen();
    data::ReadLabels(program.magazine.builtInData, program.magazine.labels);
    try {
        app::LoadMagazineData(program);
        check(program.magazine);
    } catch (const Failure& failure) {
        // A text file is read however it bends the rules; the only way to fail is to run out.
        if (failure.Code() != FailureCode::InputPastEndOfFile)
            std::abort();
    }
    if (machine.Files().OpenCount() != 0)
        std::abort();
}

}  // namespace mkv::fuzz
