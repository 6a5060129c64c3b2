#include <new>

#include "app/failure_report.h"
#include "app/program.h"
#include "app/start_up.h"

namespace mkv::app {

namespace {

void NormalEnd(Program& program) {
    program.machine.Files().CloseAll();
    program.machine.RestoreStartMode();
}

}  // namespace

int RunReader(pc::Machine& machine) {
    Program program(machine);
    try {
        try {
            // The labels come first: the insults read while loading take the items after them.
            data::ReadLabels(program.magazine.builtInData, program.magazine.labels);
            StartUp(program);
        } catch (const std::bad_alloc&) {
            Fail(FailureCode::OutOfStringSpace);
        }
        NormalEnd(program);
        return 0;
    } catch (const Failure& failure) {
        ReportFailure(program, failure);
        NormalEnd(program);
        return static_cast<int>(failure.Code());
    } catch (const pc::Interrupted&) {
        NormalEnd(program);
        throw;
    }
}

}  // namespace mkv::app
