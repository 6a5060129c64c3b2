#pragma once
// The one write loop of the hosts: all the bytes, retried when a signal cuts a write short. A
// descriptor that fails takes the rest with it; a terminal's caller learns it from the next
// read.

#include <string_view>

namespace mkv::host {

void WriteAll(int fd, std::string_view bytes);

}  // namespace mkv::host
