// murkvale-kit crunch: picture sources into crunched images.

#include <filesystem>
#include <string>
#include <vector>

#include "kit/art/command_support.h"
#include "kit/art/crunch.h"
#include "kit/art_commands.h"

namespace mkv::kit {

namespace {

constexpr std::string_view kName = "crunch";

int Run(std::span<const std::string_view> arguments) {
    // Three arguments are the least that include a source; every argument after the output is one.
    if (arguments.size() >= 3 && arguments[0] == "--cpp") {
        const std::string out(arguments[1]);
        const std::vector<std::string> sources(arguments.begin() + 2, arguments.end());
        return Guarded(kName, [&] {
            // Every picture is loaded before the output is written.
            std::vector<Picture> pictures;
            pictures.reserve(sources.size());
            for (const auto& source : sources) pictures.push_back(LoadPicture(source));
            std::vector<std::string> names;
            names.reserve(sources.size());
            // Names follow the order of the pictures, so equal indexes belong together.
            // Directories are dropped: "art/title.art" becomes "title.art".
            for (const auto& source : sources) {
                names.push_back(std::filesystem::path(source).filename().string());
            }
            WriteWholeFile(out, PicturesCpp(pictures, names));
        });
    }
    // The dash test also catches "--cpp OUTPUT.cpp" without a source, which has two arguments and
    // would otherwise be taken as a source and an output.
    if (arguments.size() != 2 || arguments[0].starts_with("-")) {
        return UsageError(kName, "expected SOURCE.art OUTPUT, or --cpp OUTPUT.cpp SOURCE.art...");
    }
    return Guarded(kName, [&] {
        const std::vector<std::uint8_t> object =
            ImageObject(LoadPicture(std::string(arguments[0])));
        // The view only borrows the bytes of object, which stays alive until the call returns.
        WriteWholeFile(
            std::string(arguments[1]),
            std::string_view(reinterpret_cast<const char*>(object.data()), object.size()));
    });
}

}  // namespace

KitCommand CrunchCommand() {
    return {kName, "SOURCE.art OUTPUT | --cpp OUTPUT.cpp SOURCE.art...",
            "crunch picture sources into an image object, or into the reader's C++ file", Run};
}

}  // namespace mkv::kit
