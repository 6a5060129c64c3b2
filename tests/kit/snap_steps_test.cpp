// The steps of a snapshot as --steps gives them.

#include "kit/snap/snap_steps.h"

#include <gtest/gtest.h>

#include "kit/common/kit_error.h"

namespace mkv::kit {
namespace {

using namespace std::chrono_literals;

TEST(SnapSteps, KeysClicksAndWaits) {
    // A key word holds the scan code first and the character second, which is 0 for Down, as that
    // key has no character.
    const std::vector<SnapStep> want = {
        pc::KeyWord{0x50, 0},    pc::KeyWord{0x1C, 0x0D},
        pc::KeyWord{0x01, 0x1B}, pc::KeyWord{0x39, ' '},
        pc::KeyWord{0x10, 'q'},  pc::KeyWord{0x02, '!'},
        pc::CellPosition{40, 5}, pc::CellPosition{80, 50},
        WaitStep{2000ms},        WaitStep{500ms},
        WaitStep{0ms},
    };
    EXPECT_EQ(ParseSteps("key:Down key:Enter\tkey:Esc  key:Space key:q key:! click:40,5 "
                         "click:80,50\nwait:2 wait:0.5 wait:0"),
              want);
    // Blank text is a valid list of no steps, not an error.
    EXPECT_TRUE(ParseSteps("  ").empty());
}

// The numbers just outside the screen are here: columns run from 1 to 80 and rows from 1 to 50, so
// 0, 81 and 51 are refused.
TEST(SnapSteps, WhatIsNoStepIsAUsageError) {
    for (const char* text : {"key:Foo", "key:", "key:ab", "click:0,5", "click:81,1", "click:40",
                             "click:40,51", "wait:-1", "wait:x", "wait:1e9", "tap:1", "Down"}) {
        SCOPED_TRACE(text);
        try {
            // A good step goes in front, so the error has to name the step that failed, in quotes,
            // and not merely repeat the whole text.
            ParseSteps(std::string("key:Enter ") + text);
            ADD_FAILURE() << "taken";
        } catch (const UsageError& error) {
            EXPECT_NE(std::string(error.what()).find(std::string("'") + text + "'"),
                      std::string::npos)
                << error.what();
        }
    }
}

}  // namespace
}  // namespace mkv::kit
