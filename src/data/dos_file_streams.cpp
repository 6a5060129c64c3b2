/*
 * Moves bytes between file handles and the decoder through large buffers, and closes handles on
 * every way out. Reads are served from a block refilled when it is used up. Writes gather until a
 * threshold, and the rest needs a final Flush, which no destructor makes.
 */
#include "data/dos_file_streams.h"

#include <algorithm>

#include "pc/dos_error.h"

namespace mkv::data {

ScopedFile::~ScopedFile() {
    // On the way out of a failure the first report stands; a second one could only hide it.
    if (open_)
        (void)files_.Close(handle_);
}

void ScopedFile::Close() {
    // Cleared first, so that the destructor does not close the handle again when this close fails.
    open_ = false;
    pc::OrFail(files_.Close(handle_));
}

std::size_t DosFileSource::Read(std::span<std::uint8_t> buffer) {
    std::size_t filled = 0;
    while (filled < buffer.size()) {
        if (next_ == aheadBytes_) {
            if (!ahead_)
                ahead_.reset(new std::uint8_t[kAheadBytes]);
            aheadBytes_ = pc::OrFail(files_.Read(handle_, std::span(ahead_.get(), kAheadBytes)));
            next_ = 0;
            // Only a read of no bytes means the end; a short one just goes round again.
            if (aheadBytes_ == 0)
                break;
        }
        const std::size_t count = std::min(buffer.size() - filled, aheadBytes_ - next_);
        std::copy_n(ahead_.get() + next_, count,
                    buffer.begin() + static_cast<std::ptrdiff_t>(filled));
        next_ += count;
        filled += count;
    }
    return filled;
}

void DosFileSink::Write(std::span<const std::uint8_t> block) {
    gathered_.insert(gathered_.end(), block.begin(), block.end());
    if (gathered_.size() >= kGatheredBytes)
        Flush();
}

void DosFileSink::Flush() {
    if (gathered_.empty())
        return;
    pc::OrFail(files_.Write(handle_, gathered_));
    gathered_.clear();
}

}  // namespace mkv::data
