#include "data/dos_file_streams.h"

#include "pc/dos_error.h"

namespace mkv::data {

ScopedFile::~ScopedFile() {
    // On the way out of a failure the first report stands; a second one could only hide it.
    if (open_)
        (void)files_.Close(handle_);
}

void ScopedFile::Close() {
    open_ = false;
    pc::OrFail(files_.Close(handle_));
}

std::size_t DosFileSource::Read(std::span<std::uint8_t> buffer) {
    return pc::OrFail(files_.Read(handle_, buffer));
}

void DosFileSink::Write(std::span<const std::uint8_t> block) {
    pc::OrFail(files_.Write(handle_, block));
}

}  // namespace mkv::data
