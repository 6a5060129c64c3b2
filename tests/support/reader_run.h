#pragma once
// A reader started on a fixture issue in a fresh directory, run pass by pass as its scripted
// host gives input.

#include "app/main_loop.h"
#include "app/program.h"
#include "host/scripted/scripted_host.h"
#include "support/issue_fixture.h"

namespace mkv::testing {

enum class End { ScriptUsedUp, LoopReturned, ProgramEnded, Failed };

inline host::ScriptedHost WithMouse(bool mouse) {
    host::ScriptedHost host;
    host.hasMouse = mouse;
    return host;
}

// A reader started on a fixture issue, run pass by pass as the script gives input.
class ReaderRun {
  public:
    explicit ReaderRun(bool mouse = true)
        : host(WithMouse(mouse)), machine(host), program(machine) {}

    // Up to the first menu; the set-up wait ends on the key given.
    void Start(const FixtureSections& sections, std::string_view setUpKey = "x") {
        mkv::testing::WriteCatalogue(dir, sections);
        mkv::testing::WriteStandardMap(dir);
        host.Text(setUpKey);
        app::StartReader(program);
    }
    End Play() {
        try {
            app::RunMainLoop(program);
            return End::LoopReturned;
        } catch (const host::ScriptEnded&) {
            return End::ScriptUsedUp;
        } catch (const app::EndProgram&) {
            return End::ProgramEnded;
        } catch (const Failure& failure) {
            failed = failure.Code();
            return End::Failed;
        }
    }
    const data::AppState& State() const { return program.state; }

    mkv::testing::TempDir dir;
    host::ScriptedHost host;
    pc::Machine machine;
    app::Program program;
    FailureCode failed = FailureCode::UnprintableError;
};

}  // namespace mkv::testing
