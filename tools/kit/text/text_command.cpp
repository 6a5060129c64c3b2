// murkvale-kit text: a UTF-8 source written as a DOS text file, code page 437 with CR LF.

#include "kit/common/files.h"
#include "kit/text/dos_text.h"
#include "kit/text/text_commands.h"

namespace mkv::kit {

namespace {

int Run(CommandLine& line) {
    const auto operands = line.Operands(2, 2);
    const std::string& source = operands[0];
    const std::string& output = operands[1];
    // Checked before anything is read or written, so a source cannot be overwritten with its own
    // converted form.
    RefuseSameFile(source, output);
    // The conversion is an argument, so it has finished before WriteOutput begins; a refused
    // character throws before the output is touched.
    WriteOutput(output, Utf8ToDosText(ReadSource(source), InputName(source)));
    return kExitDone;
}

}  // namespace

// The help's promise about the old OUTPUT rests on Run converting the whole text first.
KitCommand TextCommand() {
    return {"text",
            "SOURCE.txt OUTPUT",
            "write a UTF-8 text as a DOS text file: code page 437, CR LF line ends",
            "SOURCE.txt  UTF-8, a byte-order mark at the start skipped; - reads standard input\n"
            "OUTPUT      the DOS text; - writes standard output\n"
            "\n"
            "A character that code page 437 lacks stops it with its line and column,\n"
            "and the old OUTPUT stays as it was.",
            "murkvale-kit text catalogue.txt MURKVALE.STR",
            Run};
}

}  // namespace mkv::kit
