/*
 * Moves whole files in and out as raw bytes and turns UTF-8 into code points. The file functions
 * throw KitError with the path when they fail, while DecodeUtf8 only returns false and leaves the
 * message to its caller.
 */
#include "kit/art/kit_error.h"

#include <fstream>
#include <sstream>

namespace mkv::kit {

std::string ReadWholeFile(const std::filesystem::path& path) {
    // Binary mode keeps the platform from translating line ends, which would alter picture bytes.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw KitError(path.string() + ": cannot open for reading");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Only a read error counts: an empty file sets the fail state of the output stream, not this
    // one, and gives an empty string.
    if (in.bad())
        throw KitError(path.string() + ": read error");
    return std::move(bytes).str();
}

void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        throw KitError(path.string() + ": cannot open for writing");
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closed before the test, since buffered bytes may fail to be written only at the flush.
    out.close();
    if (!out)
        throw KitError(path.string() + ": write error");
}

namespace {

// Bytes that follow a lead byte, and the lead byte's payload bits.
bool LeadByte(unsigned char byte, int& following, char32_t& code) {
    if (byte < 0x80) {
        following = 0;
        code = byte;
    } else if ((byte & 0xE0) == 0xC0) {
        following = 1;
        code = byte & 0x1F;
    } else if ((byte & 0xF0) == 0xE0) {
        following = 2;
        code = byte & 0x0F;
    } else if ((byte & 0xF8) == 0xF0) {
        following = 3;
        code = byte & 0x07;
    } else {
        // Bytes 80h to BFh can only follow a lead byte, so they end up here, as do F8h and above.
        return false;
    }
    return true;
}

}  // namespace

bool DecodeUtf8(std::string_view text, std::u32string& out) {
    out.clear();
    for (std::size_t at = 0; at < text.size();) {
        int following = 0;
        char32_t code = 0;
        if (!LeadByte(static_cast<unsigned char>(text[at++]), following, code))
            return false;
        for (; following > 0; --following) {
            if (at == text.size())
                return false;
            const auto byte = static_cast<unsigned char>(text[at++]);
            if ((byte & 0xC0) != 0x80)
                return false;
            // Each following byte adds six bits: C3 80 starts with 3 and becomes 3 * 64 + 0, which
            // is C0h.
            code = code << 6 | (byte & 0x3F);
        }
        out += code;
    }
    return true;
}

}  // namespace mkv::kit
