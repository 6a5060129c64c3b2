#include "host/terminal/sgr_mouse.h"

#include <gtest/gtest.h>

#include "host/recording_input.h"
#include "host/terminal/input_decoder.h"

namespace mkv::host {
namespace {

using mkv::testing::RecordingInput;

TEST(SgrMouse, ReportsBecomeDriverPositionsButtonsAndKeys) {
    struct Case {
        std::string_view bytes;
        std::string_view events;
    };
    const Case cases[] = {
        {"\x1b[<0;1;1M", "move 4,4\nbutton 0 down\n"},        // left press, top-left cell
        {"\x1b[<0;10;5m", "move 76,36\nbutton 0 up\n"},       // left release
        {"\x1b[<2;80;50M", "move 636,396\nbutton 1 down\n"},  // right press
        {"\x1b[<2;80;50m", "move 636,396\nbutton 1 up\n"},
        {"\x1b[<1;3;4M", "move 20,28\nbutton 2 down\n"},  // middle press
        {"\x1b[<1;3;4m", "move 20,28\nbutton 2 up\n"},
        {"\x1b[<32;12;7M", "move 92,52\n"},                       // drag with the left held
        {"\x1b[<35;12;7M", "move 92,52\n"},                       // motion, no button
        {"\x1b[<64;5;5M", "key 48:00\n"},                         // wheel up: Up
        {"\x1b[<65;5;5M", "key 50:00\n"},                         // wheel down: Down
        {"\x1b[<66;5;5M", ""},                                    // wheel tilt
        {"\x1b[<16;2;2M", "move 12,12\nbutton 0 down\n"},         // Ctrl+left is left
        {"\x1b[<0;300;260M", "move 2396,2076\nbutton 0 down\n"},  // past column 223
        {"\x1b[<128;5;5M", ""},                                   // button 8
        {"\x1b[<0;0;5M", ""},                                     // no cell 0
        {"\x1b[<0;5M", ""},                                       // a field missing
        {"\x1b[<0;5;5;5M", ""},                                   // one too many
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.bytes)));
        InputDecoder decoder;
        RecordingInput input;
        decoder.Feed(c.bytes, pc::SteadyTime{}, input);
        EXPECT_EQ(input.events, c.events);
    }
}

TEST(SgrMouse, AReportSplitAcrossReads) {
    InputDecoder decoder;
    RecordingInput input;
    for (const std::string_view part : {"\x1b", "[<", "0;2", "34;1", "2", "M\x1b[<0;234;12m"}) {
        decoder.Feed(part, pc::SteadyTime{}, input);
    }
    EXPECT_EQ(input.events, "move 1868,92\nbutton 0 down\nmove 1868,92\nbutton 0 up\n");
}

}  // namespace
}  // namespace mkv::host
