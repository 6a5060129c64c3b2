// murkvale-kit text: a UTF-8 source written as a DOS text file, code page 437 with CR LF.

#include "kit/text_command.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "kit/text/dos_text.h"

namespace mkv::kit {

namespace {

int Problem(std::string_view file, const std::string& what) {
    std::fprintf(stderr, "murkvale-kit text: %.*s: %s\n", static_cast<int>(file.size()),
                 file.data(), what.c_str());
    return kExitBadInput;
}

int Run(std::span<const std::string_view> arguments) {
    if (arguments.size() != 2 || arguments[0].starts_with("-")) {
        std::fprintf(stderr, "usage: murkvale-kit text SOURCE.txt OUTPUT\n");
        return kExitUsage;
    }
    const std::string source(arguments[0]);
    const std::string output(arguments[1]);
    std::ifstream in(source, std::ios::binary);
    const std::string utf8((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad())
        return Problem(source, "cannot be read");
    const DosText text = Utf8ToDosText(utf8);
    if (!text.problem.empty())
        return Problem(source, text.problem);
    // Written only once converted, so that a refused source leaves no half-made file behind.
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    if (!(out << text.bytes) || !out.flush())
        return Problem(output, "cannot be written");
    return kExitDone;
}

}  // namespace

KitCommand TextCommand() {
    return {"text", "SOURCE.txt OUTPUT",
            "write a UTF-8 text as a DOS text file: code page 437, CR LF line ends", Run};
}

}  // namespace mkv::kit
