#pragma once
// What the targets share: a private working directory for the files the reader opens by name,
// and the one outcome of bad input that is no finding, the failure report.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "pc/failure.h"

namespace mkv::fuzz {

inline std::filesystem::path& ScratchDirectory() {
    static std::filesystem::path where;
    return where;
}

// Moves the process into a fresh directory for the whole run, removed when the run ends:
// the reader opens its files by name in the current directory.
inline void EnterScratchDirectory(std::string_view target) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("mkv-" + std::string(target) + "-XXXXXX"))
            .string();
    ScratchDirectory() = mkdtemp(pattern.data());
    std::filesystem::current_path(ScratchDirectory());
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(ScratchDirectory(), ignored);
    });
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline void WriteFile(const std::filesystem::path& name, std::string_view bytes) {
    std::ofstream(name, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::filesystem::path& name) {
    std::ifstream in(name, std::ios::binary);
    std::string bytes;
    char block[4096];
    while (in.read(block, sizeof block) || in.gcount() > 0) bytes.append(block, in.gcount());
    return bytes;
}

// Runs one input; a failure report is the reader refusing the input, as it should.
template <typename Body>
void ExpectingFailures(Body body) {
    try {
        body();
    } catch (const Failure&) {
    }
}

}  // namespace mkv::fuzz
