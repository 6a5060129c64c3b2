#pragma once
// The kit's files. "-" is standard input or output. Every output appears whole or not at all:
// it is written to a fresh file beside its target and renamed over it, so a command that
// fails leaves the old file as it was. A file that cannot be read or written is a KitError
// naming it, with the system's reason.

#include <filesystem>
#include <string>
#include <string_view>

namespace mkv::kit {

inline constexpr std::string_view kStandardStream = "-";

// How a file name appears in messages: "<stdin>" and "<stdout>" for "-".
std::string InputName(std::string_view name);
std::string OutputName(std::string_view name);

std::string ReadInput(const std::string& name);
// A UTF-8 source: its bytes without the byte-order mark some editors put at the start.
std::string ReadSource(const std::string& name);

class OutputFile {
  public:
    explicit OutputFile(std::string name);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void Write(std::string_view bytes);
    // Puts the written file in the target's place. Without it the target stays untouched.
    void Commit();

  private:
    std::string name_;       // as the user gave it
    std::string target_;     // the file renamed over; empty when written in place
    std::string temporary_;  // beside the target until the rename
    int descriptor_ = -1;
    bool ownsDescriptor_ = false;
};

void WriteOutput(const std::string& name, std::string_view bytes);

// A UsageError when the output names the file an input is: writing it would lose the input.
void RefuseSameFile(const std::string& input, const std::string& output);

// The current directory changed for a scope: the kit reads an issue where the reader would, in
// the issue's own directory. A KitError naming the directory when it cannot be entered.
class InDirectory {
  public:
    explicit InDirectory(const std::string& directory);
    ~InDirectory();
    InDirectory(const InDirectory&) = delete;
    InDirectory& operator=(const InDirectory&) = delete;

  private:
    std::filesystem::path previous_;
};

}  // namespace mkv::kit
