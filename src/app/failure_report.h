#pragma once

#include <string>

#include "app/program.h"
#include "pc/failure.h"

namespace mkv::app {

// "File not found in module MKV13    at address 1A2B:0042", framed by line breaks.
std::string FailureReportText(const Failure& failure);

// Writes the report to standard output, closes every file and, when a user sits at the
// terminal, waits for a key under "Hit any key to return to system".
void ReportFailure(Program& program, const Failure& failure);

}  // namespace mkv::app
