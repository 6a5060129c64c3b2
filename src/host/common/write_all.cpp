/*
 * Writes in a loop that drops the part already written, so a short write goes on where it stopped.
 */
#include "host/common/write_all.h"

#include <unistd.h>

#include <cerrno>

namespace mkv::host {

void WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const auto written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        // Zero ends the loop too, which could otherwise spin.
        if (written <= 0)
            return;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

}  // namespace mkv::host
