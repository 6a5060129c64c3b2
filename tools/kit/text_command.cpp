// murkvale-kit text: a UTF-8 source written as a DOS text file, code page 437 with CR LF.

#include "kit/text_command.h"

#include <cstdio>
#include <fstream>
#include <string>

#include "kit/text/dos_text.h"

namespace mkv::kit {

namespace {

int Problem(std::string_view file, const std::string& what) {
    std::fprintf(stderr, "murkvale-kit text: %.*s: %s\n", static_cast<int>(file.size()),
                 file.data(), what.c_str());
    return kExitBadInput;
}

bool ReadWholeFile(const std::string& name, std::string& bytes) {
    std::ifstream in(name, std::ios::binary);
    char block[65536];
    while (in.read(block, sizeof block) || in.gcount() > 0) {
        bytes.append(block, static_cast<std::size_t>(in.gcount()));
    }
    return in.is_open() && !in.bad();
}

int Run(std::span<const std::string_view> arguments) {
    if (arguments.size() != 2 || arguments[0].starts_with("-")) {
        std::fprintf(stderr, "usage: murkvale-kit text SOURCE.txt OUTPUT\n");
        return kExitUsage;
    }
    const std::string source(arguments[0]);
    const std::string output(arguments[1]);
    std::string utf8;
    if (!ReadWholeFile(source, utf8))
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
