/*
 * Reads inputs whole through POSIX descriptors and writes outputs so that a failure leaves the old
 * file in place. The OutputFile constructor chooses between standard output, a device or pipe
 * written in place, and a temporary file beside the target. Write fills whichever descriptor was
 * chosen, and Commit must come last, as it closes the descriptor and renames the temporary over
 * the target. When an exception skips Commit, the destructor deletes the temporary instead.
 */
#include "kit/common/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "kit/common/kit_error.h"
#include "kit/common/utf8.h"

namespace mkv::kit {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void FileError(const std::string& shownName, std::string_view what, int error) {
    throw KitError({shownName}, std::string(what) + ": " + std::strerror(error));
}

// The mode a new file gets: what the user's umask leaves of read and write for everyone.
mode_t NewFileMode() {
    // The mask can be read only by setting another, so the old one is put back at once. A mask of
    // 022 gives mode 0644.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

void WriteAll(int descriptor, std::string_view bytes, const std::string& shownName) {
    while (!bytes.empty()) {
        // A write may take fewer bytes than offered, so the loop goes on with what is left; one
        // interrupted by a signal is tried again.
        const ssize_t put = write(descriptor, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            FileError(shownName, "cannot be written", errno);
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
}

}  // namespace

std::string InputName(std::string_view name) {
    return name == kStandardStream ? "<stdin>" : std::string(name);
}

std::string OutputName(std::string_view name) {
    return name == kStandardStream ? "<stdout>" : std::string(name);
}

std::string ReadInput(const std::string& name) {
    const std::string shown = InputName(name);
    const bool standard = name == kStandardStream;
    const int descriptor = standard ? STDIN_FILENO : open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        FileError(shown, "cannot be read", errno);
    std::string bytes;
    char block[65536];
    for (;;) {
        const ssize_t got = read(descriptor, block, sizeof block);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            // Saved first, because close may change errno before the message is made.
            const int error = errno;
            if (!standard)
                close(descriptor);
            FileError(shown, "cannot be read", error);
        }
        if (got == 0)
            break;
        bytes.append(block, static_cast<std::size_t>(got));
    }
    if (!standard)
        close(descriptor);
    return bytes;
}

std::string ReadSource(const std::string& name) {
    std::string bytes = ReadInput(name);
    // The two sizes differ by the length of the mark, 3, or by 0 when there is none.
    bytes.erase(0, bytes.size() - WithoutByteOrderMark(bytes).size());
    return bytes;
}

OutputFile::OutputFile(std::string name) : name_(std::move(name)) {
    const std::string shown = OutputName(name_);
    if (name_ == kStandardStream) {
        descriptor_ = STDOUT_FILENO;
        return;
    }
    std::error_code error;
    fs::path target = name_;
    // A link is followed, so the file it names is replaced and the link stays.
    if (fs::is_symlink(target, error))
        target = fs::weakly_canonical(target, error);
    // A missing target is no error here: it is neither a directory nor an existing special file,
    // so it goes on to the temporary.
    const fs::file_status status = fs::status(target, error);
    if (fs::is_directory(status))
        FileError(shown, "cannot be written", EISDIR);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        // A device or a pipe (/dev/null, a terminal) is written in place: it cannot be renamed.
        descriptor_ = open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (descriptor_ < 0)
            FileError(shown, "cannot be written", errno);
        ownsDescriptor_ = true;
        return;
    }
    // The temporary has to share the target's directory, since rename cannot cross file systems.
    // For "out/a.txt" the pattern is "out/.a.txt.XXXXXX".
    const fs::path directory = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string hidden = ".";
    hidden += target.filename().string();
    hidden += ".XXXXXX";
    std::string pattern = (directory / hidden).string();
    // The Xs are replaced in the string itself, so afterwards pattern holds the name of the
    // created file.
    descriptor_ = mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor_ < 0)
        FileError(shown, "cannot be written", errno);
    ownsDescriptor_ = true;
    temporary_ = pattern;
    target_ = target.string();
    struct stat old {};
    // mkostemp creates the file with mode 0600, which the rename would carry over to the target.
    // An existing target therefore hands on its own permission bits.
    const mode_t mode = stat(target_.c_str(), &old) == 0 ? old.st_mode & 07777 : NewFileMode();
    fchmod(descriptor_, mode);
}

OutputFile::~OutputFile() {
    // Standard output is not owned and stays open.
    if (ownsDescriptor_ && descriptor_ >= 0)
        close(descriptor_);
    if (!temporary_.empty())
        unlink(temporary_.c_str());
}

void OutputFile::Write(std::string_view bytes) {
    WriteAll(descriptor_, bytes, OutputName(name_));
}

void OutputFile::Commit() {
    const std::string shown = OutputName(name_);
    if (ownsDescriptor_) {
        // A delayed write error may show up only at close, so the result is checked before the old
        // file is replaced.
        const int result = close(descriptor_);
        // Set before anything can throw, so that the destructor does not close the same number
        // twice.
        descriptor_ = -1;
        if (result != 0 && errno != EINTR)
            FileError(shown, "cannot be written", errno);
    }
    if (temporary_.empty())
        return;
    if (rename(temporary_.c_str(), target_.c_str()) != 0)
        FileError(shown, "cannot be written", errno);
    // An empty name tells the destructor that there is nothing left to delete.
    temporary_.clear();
}

void WriteOutput(const std::string& name, std::string_view bytes) {
    OutputFile out(name);
    out.Write(bytes);
    out.Commit();
}

void RefuseSameFile(const std::string& input, const std::string& output) {
    if (input == kStandardStream || output == kStandardStream)
        return;
    std::error_code error;
    // Compares the files themselves, so two spellings of a path or a link to the input are caught.
    // An output that does not exist yet passes.
    if (fs::equivalent(input, output, error)) {
        throw UsageError("the output " + output + " is the same file as the input " + input +
                         ": writing it would lose the input");
    }
}

// The old directory is recorded before the change. If the change fails, the constructor throws and
// no destructor runs, but there is nothing to restore.
InDirectory::InDirectory(const std::string& directory) : previous_(fs::current_path()) {
    std::error_code error;
    fs::current_path(directory, error);
    if (error)
        throw KitError({directory}, "cannot be read: " + error.message());
}

InDirectory::~InDirectory() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
}

}  // namespace mkv::kit
