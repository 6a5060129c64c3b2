/*
 * Carries out the DOS file services with POSIX calls and turns errno values into DOS error codes.
 * A name is first resolved component by component against the host's directories; a file that
 * opens is entered in the handle table, where the later operations look up its descriptor, so an
 * unknown handle is refused before any system call. The table owns its descriptors until they are
 * closed. The activity listener is told before the work is tried, so failed attempts are reported
 * too.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "pc/cp437.h"
#include "pc/dos_files.h"
#include "pc/dos_names.h"

namespace mkv::pc {

namespace {

// The caller names the fault for errors without a case here: EIO becomes ReadFault from a read and
// WriteFault from a write. Callers must pass errno before another call can change it.
DosError ErrorFor(int error, DosError ioFault) {
    switch (error) {
        case ENOENT:
            return DosError::FileNotFound;
        case ENOTDIR:
            return DosError::PathNotFound;
        case EACCES:
        case EPERM:
        case EROFS:
        case ETXTBSY:
        case ELOOP:
            return DosError::AccessDenied;
        case EISDIR:
        case ENXIO:
        case ENODEV:
            return DosError::NotAFile;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return DosError::DiskFull;
        case EMFILE:
        case ENFILE:
            return DosError::TooManyOpenFiles;
        case ENAMETOOLONG:
            return DosError::InvalidName;
        case ENOMEDIUM:
            return DosError::DriveNotReady;
        case EBADF:
            return DosError::InvalidHandle;
        default:
            return ioFault;
    }
}

// lstat does not follow links, so a symbolic link whose target is gone still counts as an existing
// name.
bool Exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

// stat follows links, so a link to a directory counts as a directory.
bool IsDirectory(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The entry of a directory that matches a component ignoring case, or the component itself.
std::string MatchComponent(const std::string& directory, std::string_view component) {
    std::string found = Cp437ToUtf8(component);
    // The exact spelling is tried before the directory is listed, so when both "Data" and "DATA"
    // exist, each can still be reached by its own name.
    if (component == "." || component == ".." || Exists(directory + found))
        return found;
    DIR* listing = opendir(directory.empty() ? "." : directory.c_str());
    if (listing == nullptr)
        return found;
    // When several entries differ only in case, the first one readdir returns wins, and that order
    // is up to the file system.
    while (const dirent* entry = readdir(listing)) {
        if (SameNameIgnoringCase(entry->d_name, component)) {
            found = entry->d_name;
            break;
        }
    }
    closedir(listing);
    return found;
}

// Which error a failed open of an existing-file name really is: a missing directory on the
// way is "path not found", as DOS tells them apart.
DosError MissingError(const std::string& path) {
    const auto slash = path.find_last_of('/');
    // Without a slash the parent is the current directory, and with the only slash in front it is
    // the root; neither is looked up as missing.
    if (slash == std::string::npos || slash == 0)
        return DosError::FileNotFound;
    return IsDirectory(path.substr(0, slash)) ? DosError::FileNotFound : DosError::PathNotFound;
}

}  // namespace

DosResult<std::string> ResolveDosName(std::string_view name) {
    if (!IsValidDosName(name))
        return DosError::InvalidName;
    std::string path;
    if (name.front() == '/' || name.front() == '\\')
        path = "/";
    std::size_t start = 0;
    // With a directory "data" on the host, "DATA\new.txt" grows from "data" to "data/new.txt".
    // Each component is looked up under the spelling already found for its parents, and empty
    // components are skipped, so doubled separators collapse into one.
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = name.size();
        const std::string_view component = name.substr(start, end - start);
        if (!component.empty()) {
            if (!path.empty() && path.back() != '/')
                path += '/';
            const std::string directory = path;
            path = directory + MatchComponent(directory, component);
        }
        start = end + 1;
    }
    if (path.empty())
        return DosError::InvalidName;
    return path;
}

DosFiles::DosFiles(DiskActivity* activity) : activity_(activity) {
    // A file-size limit must make a write fail, as a full disk does, rather than end the
    // program with a signal whatever way it was started.
    std::signal(SIGXFSZ, SIG_IGN);
}

void DosFiles::Reached() const {
    if (activity_ != nullptr)
        activity_->FileReached();
}

void DosFiles::Moved() const {
    if (activity_ != nullptr)
        activity_->BlockMoved();
}

DosFiles::~DosFiles() {
    CloseAll();
}

DosResult<FileHandle> DosFiles::Adopt(int descriptor) {
    // The counter moves on even when files are closed: the first file gets 5 and the next 6,
    // whether or not 5 is still open.
    const FileHandle handle = next_++;
    open_[handle] = descriptor;
    return handle;
}

DosResult<FileHandle> DosFiles::Open(std::string_view name, OpenMode mode) {
    Reached();
    const auto path = ResolveDosName(name);
    if (!path.Ok())
        return path.Error();
    // Non-blocking for the open only: a FIFO or a device under the name must not hang it.
    const int flags = (mode == OpenMode::Read ? O_RDONLY : O_WRONLY | O_CREAT | O_TRUNC) |
                      O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    const int descriptor = open(path.Value().c_str(), flags, 0666);
    if (descriptor < 0) {
        // Saved at once, since the checks that follow make system calls of their own.
        const int error = errno;
        if (error == ENOENT)
            return MissingError(path.Value());
        return ErrorFor(error, mode == OpenMode::Read ? DosError::ReadFault : DosError::WriteFault);
    }
    struct stat info {};
    // A directory can be opened for reading without an error, so the type has to be tested here.
    // Testing the descriptor rather than the name means the object examined is the one that was
    // opened.
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(descriptor);
        return DosError::NotAFile;
    }
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return Adopt(descriptor);
}

DosResult<FileHandle> DosFiles::OpenScratch() {
    Reached();
    const char* directory = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    std::string where = directory != nullptr && *directory != '\0' ? directory : "/tmp";
    // An unnamed file: nothing can be planted in its place, and it vanishes with its descriptor.
    int descriptor = open(where.c_str(), O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        // File systems without unnamed files: a fresh name made exclusively, removed at once.
        std::string pattern = where + "/murkvale-XXXXXX";
        descriptor = mkostemp(pattern.data(), O_CLOEXEC);
        if (descriptor < 0)
            return ErrorFor(errno, DosError::WriteFault);
        // mkostemp has put the name it chose into pattern, so this removes the right file; the
        // data stays reachable through the descriptor.
        unlink(pattern.c_str());
    }
    return Adopt(descriptor);
}

DosResult<std::size_t> DosFiles::Read(FileHandle handle, std::span<std::uint8_t> buffer) {
    Moved();
    const auto found = open_.find(handle);
    if (found == open_.end())
        return DosError::InvalidHandle;
    std::size_t total = 0;
    // One read may return less than was asked for, so the loop goes on until the buffer is full or
    // the file ends. With 300 bytes left and a buffer of 512, it gets 300, then 0, and returns
    // 300.
    while (total < buffer.size()) {
        const ssize_t got = read(found->second, buffer.data() + total, buffer.size() - total);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return ErrorFor(errno, DosError::ReadFault);
        if (got == 0)
            break;
        total += static_cast<std::size_t>(got);
    }
    return total;
}

DosResult<Done> DosFiles::Write(FileHandle handle, std::span<const std::uint8_t> block) {
    Moved();
    const auto found = open_.find(handle);
    if (found == open_.end())
        return DosError::InvalidHandle;
    std::size_t total = 0;
    while (total < block.size()) {
        const ssize_t put = write(found->second, block.data() + total, block.size() - total);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return ErrorFor(errno, DosError::WriteFault);
        // No progress without an error would otherwise repeat forever. Bytes written by earlier
        // rounds stay in the file when a later one fails.
        if (put == 0)
            return DosError::DiskFull;
        total += static_cast<std::size_t>(put);
    }
    return Done{};
}

DosResult<Done> DosFiles::Rewind(FileHandle handle) {
    Reached();
    const auto found = open_.find(handle);
    if (found == open_.end())
        return DosError::InvalidHandle;
    if (lseek(found->second, 0, SEEK_SET) < 0)
        return ErrorFor(errno, DosError::ReadFault);
    return Done{};
}

// fstat leaves the file position alone, so the size can be asked for between reads; the listener
// is not told.
DosResult<std::int64_t> DosFiles::Size(FileHandle handle) {
    const auto found = open_.find(handle);
    if (found == open_.end())
        return DosError::InvalidHandle;
    struct stat info {};
    if (fstat(found->second, &info) != 0)
        return ErrorFor(errno, DosError::ReadFault);
    return static_cast<std::int64_t>(info.st_size);
}

DosResult<Done> DosFiles::Close(FileHandle handle) {
    const auto found = open_.find(handle);
    if (found == open_.end())
        return DosError::InvalidHandle;
    const int descriptor = found->second;
    // The entry goes before the close, so the handle is invalid even if closing fails, and
    // CloseAll cannot close the same descriptor twice. The descriptor is copied first because
    // erasing invalidates the iterator.
    open_.erase(found);
    // On Linux an interrupted close has already released the descriptor, so EINTR counts as
    // success and is not retried.
    if (close(descriptor) != 0 && errno != EINTR)
        return ErrorFor(errno, DosError::WriteFault);
    return Done{};
}

DosResult<Done> DosFiles::Delete(std::string_view name) {
    const auto path = ResolveDosName(name);
    if (!path.Ok())
        return path.Error();
    // Linux refuses to unlink a directory with EISDIR, which ErrorFor would report as NotAFile;
    // this test makes it AccessDenied.
    if (IsDirectory(path.Value()))
        return DosError::AccessDenied;
    if (unlink(path.Value().c_str()) != 0) {
        if (errno == ENOENT)
            return MissingError(path.Value());
        return ErrorFor(errno, DosError::WriteFault);
    }
    return Done{};
}

void DosFiles::CloseAll() {
    for (const auto& [handle, descriptor] : open_) close(descriptor);
    // Emptying the table lets the destructor call this again after an explicit call without
    // closing anything twice.
    open_.clear();
}

}  // namespace mkv::pc
