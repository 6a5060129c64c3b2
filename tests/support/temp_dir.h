/*
 * Moves the whole process into a newly made directory for the object's lifetime, then back to
 * where it was, so objects that overlap must end in the reverse of their starting order.
 */
#pragma once
// A fresh directory that a test runs in: the reader opens its files in the current directory.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace mkv::testing {

class TempDir {
  public:
    TempDir() {
        // mkdtemp writes the chosen name over the X's, so it needs a string it may change.
        std::string pattern = (std::filesystem::temp_directory_path() / "mkv-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }
    ~TempDir() {
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        // A test may have taken rights away from the directory, and deleting its entries needs
        // them back.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    void Write(const std::filesystem::path& name, std::string_view bytes) const {
        std::filesystem::create_directories((path_ / name).parent_path());
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }

  private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

}  // namespace mkv::testing
