#include <gtest/gtest.h>

#include "app/program.h"
#include "app/start_up.h"
#include "host/scripted/scripted_host.h"
#include "pc/failure.h"
#include "support/temp_dir.h"

namespace mkv::app {
namespace {

// The set-up screen stands before the first file is opened: a missing catalogue fails over it.
TEST(SetUpScreenTest, IsDrawnBeforeTheCatalogueIsRead) {
    mkv::testing::TempDir dir;
    host::ScriptedHost host;
    pc::Machine machine(host);
    Program program(machine);
    EXPECT_THROW(StartUp(program), Failure);
    const auto& cells = machine.Video().Shown();
    EXPECT_EQ(host::RowText(cells, 27, 32, 45), "MURKVALE Setup");
    EXPECT_EQ(pc::CellAt(cells, 27, 32).attribute, 0x74);
    EXPECT_EQ(host::RowText(cells, 30, 20, 59), std::string(40, ' '));
}

}  // namespace
}  // namespace mkv::app
