#pragma once
// MURKVALE.MAP read with the reader's own ReadScreenMap, every read logged, then judged: its
// 50 rows and their line ends (errors: the reader fails or shifts the cells), and the cells
// no click reaches or that do nothing (warnings).

#include <string>

#include "kit/check/findings.h"

namespace mkv::kit {

// In the current directory; `shownName` is how findings name the file.
void CheckScreenMap(const std::string& shownName, Findings& findings);

}  // namespace mkv::kit
