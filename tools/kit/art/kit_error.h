#pragma once
// The kit's one error: input it cannot use. The message names the file, and the line where
// there is one; commands print it and exit with kExitBadInput.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace mkv::kit {

class KitError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

std::string ReadWholeFile(const std::filesystem::path& path);
void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);

// The code points of UTF-8 text; nothing when it is not UTF-8.
bool DecodeUtf8(std::string_view text, std::u32string& out);

}  // namespace mkv::kit
