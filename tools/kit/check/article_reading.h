#pragma once
// An article file read as the reader reads it when its entry is opened: once as text, then
// decoded by the reader's own decoder into the reader's page store, with the failure the
// reader would end on. And how many bytes past the file's end the decoding reads, where the
// reader finds only zeros: a cut-off article decodes without a failure, into filler.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/page_store.h"
#include "pc/failure.h"

namespace mkv::kit {

struct ArticleReading {
    enum class Stage : std::uint8_t { AsText, Decoding };
    std::optional<FailureCode> failure;  // where the reader ends, at `stage`
    Stage stage = Stage::AsText;
    data::PageStore pages;
    std::int32_t lineCount = 0;
    std::int64_t bytesPastTheEnd = 0;  // read past the end by the decoding, when it ends well
};

// `name` goes through the reader's file services, relative to the current directory.
ArticleReading ReadAsTheReaderDoes(std::string_view name);

// The same for an article's bytes, put in a file of their own for the reader's services.
ArticleReading ReadBytesAsTheReaderDoes(std::string_view bytes);

// What went wrong, and how the reader fails on it.
std::string ReadingProblem(const ArticleReading& reading);

// More than one byte: one a writer may leave out when it holds only zero bits.
bool RunsShort(const ArticleReading& reading);
std::string ShortProblem(const ArticleReading& reading);

}  // namespace mkv::kit
