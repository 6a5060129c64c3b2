// murkvale-kit crunch: picture sources into crunched images.

#include <filesystem>
#include <string>
#include <vector>

#include "kit/art/art_commands.h"
#include "kit/art/crunch.h"
#include "kit/common/files.h"

namespace mkv::kit {

namespace {

// Looks for the option before the operands, since its presence decides how many operands are asked
// for: one or more sources, or exactly one source and one output.
int Run(CommandLine& line) {
    const auto cpp = line.Option("--cpp");
    if (cpp) {
        const auto sources = line.Operands(1, SIZE_MAX);
        std::vector<Picture> pictures;
        std::vector<std::string> names;
        for (const auto& source : sources) {
            RefuseSameFile(source, *cpp);
            pictures.push_back(LoadPicture(source));
            // Only the file name reaches the generated text, art/menu_frame.art as menu_frame.art,
            // so the directory given on the command line does not alter the output.
            names.push_back(std::filesystem::path(source).filename().string());
        }
        // Written once after every source has loaded and crunched, so an error in one of them
        // leaves the output untouched.
        WriteOutput(*cpp, PicturesCpp(pictures, names));
        return kExitDone;
    }
    const auto operands = line.Operands(2, 2);
    RefuseSameFile(operands[0], operands[1]);
    const std::vector<std::uint8_t> object = ImageObject(LoadPicture(operands[0]));
    // The object can hold zero bytes, so its size is passed along with the pointer.
    WriteOutput(operands[1],
                std::string_view(reinterpret_cast<const char*>(object.data()), object.size()));
    return kExitDone;
}

}  // namespace

// The help texts describe what Run accepts; a change to the one needs a matching change to the
// other.
KitCommand CrunchCommand() {
    return {"crunch",
            "SOURCE.art OUTPUT | --cpp OUTPUT.cpp SOURCE.art...",
            "crunch picture sources into an image object, or into the reader's C++ file",
            "SOURCE.art         a picture source (art/README.md gives the format)\n"
            "OUTPUT             the image object: width, depth and length words, then the stream\n"
            "--cpp OUTPUT.cpp   every source as a CrunchedImage of the reader, in one C++ file",
            "murkvale-kit crunch art/button_bar.art BUTTONS.IMG\n"
            "murkvale-kit crunch --cpp pictures.cpp art/menu_frame.art art/list_panel.art",
            Run};
}

}  // namespace mkv::kit
