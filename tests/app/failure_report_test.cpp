/*
 * Checks the failure report's text on its own, then what a whole run of the reader leaves behind:
 * exit status, standard output and display. The runs use a scripted host, and the tests put no
 * files in the temporary directory.
 */
#include "app/failure_report.h"

#include <gtest/gtest.h>

#include <cctype>

#include "host/scripted/scripted_host.h"
#include "support/temp_dir.h"

namespace mkv::app {
namespace {

using host::ScriptedHost;
using mkv::testing::TempDir;

TEST(FailureReport, TextHasTheModuleFieldAndThePlace) {
    const Failure failure(FailureCode::FileNotFound, std::source_location::current());
    const std::string text = FailureReportText(failure);
    const std::string head = "\r\nFile not found in module MKV13    at address ";
    // Stops the test on a mismatch, since the substr calls below throw when the text is shorter
    // than the head.
    ASSERT_EQ(text.substr(0, head.size()), head);
    const std::string place = text.substr(head.size(), 9);
    EXPECT_EQ(text.substr(head.size() + 9), "\r\n");
    // Four hex digits, a colon and four more, letters in upper case, as in 0A1F:03C2.
    for (std::size_t i = 0; i < place.size(); ++i) {
        SCOPED_TRACE(place);
        if (i == 4) {
            EXPECT_EQ(place[i], ':');
        } else {
            EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(place[i])) &&
                        !std::islower(static_cast<unsigned char>(place[i])));
        }
    }
}

TEST(FailureReport, UnknownCodesAreUnprintable) {
    EXPECT_EQ(FailureText(static_cast<FailureCode>(99)), "Unprintable error");
}

TEST(Reader, MissingCatalogueRedirectedWritesOnlyTheReportAndExits53) {
    TempDir dir;
    ScriptedHost host;
    host.stdoutRedirected = true;
    pc::Machine machine(host);
    EXPECT_EQ(RunReader(machine), 53);
    EXPECT_EQ(host.Stdout().rfind("\r\nFile not found in module MKV13    at address ", 0), 0u);
    EXPECT_EQ(host.Stdout().find("Hit any key"), std::string::npos);
    // The opening line break, "File not found", the words up to the address, the address and the
    // closing line break: 58 bytes, so nothing else was written.
    EXPECT_EQ(host.Stdout().size(), 2 + 14 + 31 + 9 + 2);
    EXPECT_FALSE(host.DisplayOpen());
}

TEST(Reader, OnTheTerminalTheReportStandsOnScreenAndAKeyTypedEarlyDoesNotDismissIt) {
    TempDir dir;
    ScriptedHost host;
    pc::Machine machine(host);
    // The first key comes during the prompt's pause and is thrown away; the second ends it.
    host.Text("a").Wait(std::chrono::milliseconds(500));
    // Starts out true so that the test also fails if the callback never runs.
    bool dismissedEarly = true;
    host.Do([&](pc::InputSink& input) {
        // A closed display at this point would mean that the early key had ended the prompt.
        dismissedEarly = !host.DisplayOpen();
        input.KeyTyped(pc::CharacterKey('b'));
    });
    EXPECT_EQ(RunReader(machine), 53);
    EXPECT_FALSE(dismissedEarly);
    EXPECT_TRUE(host.ScriptDone());
    EXPECT_EQ(host.Stdout(), "");
    EXPECT_NE(host.Transcript().find("File not found in module MKV13    at address "),
              std::string::npos);
    EXPECT_NE(host.Transcript().find("\r\n\r\nHit any key to return to system\r\n"),
              std::string::npos);
}

}  // namespace
}  // namespace mkv::app
