#pragma once

#include "app/program.h"

namespace mkv::app {

// Opens the highlighted entry of the current section into the reader.
void OpenArticle(Program& program);

}  // namespace mkv::app
