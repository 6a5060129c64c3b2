#pragma once
// The kit run as an author runs it, in the test's current directory: its exit status, with
// its standard error kept in stderr.txt.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace mkv::testing {

inline int RunKit(const std::string& arguments) {
    const int status =
        std::system((std::string(MKV_KIT) + " " + arguments + " 2>stderr.txt").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string Contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes;
    char block[4096];
    while (in.read(block, sizeof block) || in.gcount() > 0) {
        bytes.append(block, static_cast<std::size_t>(in.gcount()));
    }
    return bytes;
}

inline std::string KitErrors() {
    return Contents("stderr.txt");
}

}  // namespace mkv::testing
