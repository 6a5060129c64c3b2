/*
 * Loads a file through the reader's own file services, so that a check meets the names, failures
 * and bytes the reader would, and holds the tests that the two start-up files share. A failure is
 * kept in the ReaderFile and not thrown, so callers must ask for it before they judge the bytes.
 */
#include "kit/check/reader_files.h"

#include <array>

#include "kit/check/text_places.h"
#include "pc/dos_error.h"

namespace mkv::kit {

std::string FailureQuote(FailureCode code) {
    std::string quote = "\"";
    quote.append(FailureText(code)).append("\" (");
    quote.append(std::to_string(static_cast<int>(code))).append(")");
    return quote;
}

ReaderFile::ReaderFile(std::string_view name) {
    const auto handle = files_.Open(name, pc::OpenMode::Read);
    if (!handle.Ok()) {
        failure_ = pc::FailureFor(handle.Error());
        return;
    }
    handle_ = handle.Value();
    std::array<std::uint8_t, 65536> block{};
    for (;;) {
        const auto got = files_.Read(handle_, block);
        if (!got.Ok()) {
            // The blocks read so far stay in bytes_, so only failure_ tells that the file is
            // incomplete.
            failure_ = pc::FailureFor(got.Error());
            return;
        }
        // Zero bytes without an error is the end of the file.
        if (got.Value() == 0)
            break;
        bytes_.append(reinterpret_cast<const char*>(block.data()), got.Value());
    }
}

ReaderFile::~ReaderFile() = default;

bool ReadableAtStartUp(const ReaderFile& file, const std::string& shownName, std::string_view line,
                       Findings& findings) {
    if (const auto failure = file.Failure()) {
        findings.Error({shownName}, "the reader cannot open it and stops at start-up with " +
                                        FailureQuote(*failure));
        return false;
    }
    // One finding is enough: once a line runs into the next, judging the layout would only give
    // follow-up errors.
    if (const auto bare = FirstBareLineFeed(file.Bytes())) {
        std::string message = "this ";
        message.append(line).append(" ends in LF alone: the reader ends a ").append(line);
        message += " only at a CR (CR LF), so it reads on into the next";
        findings.Error(TextPlaces(shownName, file.Bytes()).At(*bare), message);
        return false;
    }
    return true;
}

std::int64_t DataEnd(std::string_view bytes) {
    // The data ends before the first Ctrl-Z, which is not counted itself: "AB", byte 26, "C" gives
    // 2.
    const auto ctrlZ = bytes.find('\x1A');
    return static_cast<std::int64_t>(ctrlZ == std::string_view::npos ? bytes.size() : ctrlZ);
}

std::optional<std::int64_t> FirstBareLineFeed(std::string_view bytes) {
    for (std::size_t at = bytes.find('\n'); at != std::string_view::npos;
         at = bytes.find('\n', at + 1)) {
        // An LF at offset 0 has no byte before it and counts as bare. In "A", CR, LF, "B", LF the
        // result is 4.
        if (at == 0 || bytes[at - 1] != '\r')
            return static_cast<std::int64_t>(at);
    }
    return std::nullopt;
}

}  // namespace mkv::kit
