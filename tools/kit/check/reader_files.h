#pragma once
// The files as the reader meets them: opened through its DOS file services in the
// current directory (the issue's), read whole for the places a finding points at, and read
// again by the reader's own TextFileReader with every read logged.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/text_file_reader.h"
#include "kit/check/findings.h"
#include "pc/dos_error.h"
#include "pc/dos_files.h"
#include "pc/failure.h"

namespace mkv::kit {

struct LoggedRead {
    data::TextRead::Kind kind = data::TextRead::Kind::Line;
    std::int64_t start = 0;
    std::int64_t end = 0;
    std::string item;
};

class ReadLog final : public data::TextReadWatcher {
  public:
    void Read(const data::TextRead& read) override {
        reads.push_back({read.kind, read.start, read.end, std::string(read.item)});
    }
    std::vector<LoggedRead> reads;
};

// How the reader fails: `"File not found" (53)`.
std::string FailureQuote(FailureCode code);

// One of the files, opened as the reader opens it and read whole, so that a finding
// can give the line and column of any offset.
class ReaderFile {
  public:
    explicit ReaderFile(std::string_view name);
    ReaderFile(const ReaderFile&) = delete;
    ReaderFile& operator=(const ReaderFile&) = delete;
    ~ReaderFile();

    // The failure the reader reports when it cannot open or read the file.
    std::optional<FailureCode> Failure() const { return failure_; }
    const std::string& Bytes() const { return bytes_; }

    struct Outcome {
        std::vector<LoggedRead> reads;
        std::optional<FailureCode> failure;  // what the reading ended with
        std::int64_t stoppedAt = 0;          // the offset the reader stood at then
    };
    // Runs `reading` (the reader's own, such as ReadCatalogue) over the file from its start,
    // every read logged.
    template <typename Reading>
    Outcome Read(Reading reading) {
        Outcome outcome;
        ReadLog log;
        if (const auto rewound = files_.Rewind(handle_); !rewound.Ok()) {
            outcome.failure = pc::FailureFor(rewound.Error());
            return outcome;
        }
        data::TextFileReader reader(files_, handle_);
        reader.Watch(&log);
        try {
            reading(reader);
        } catch (const mkv::Failure& failure) {
            outcome.failure = failure.Code();
        }
        outcome.reads = std::move(log.reads);
        outcome.stoppedAt = reader.Offset();
        return outcome;
    }

  private:
    pc::DosFiles files_;
    pc::FileHandle handle_ = 0;
    std::optional<FailureCode> failure_;
    std::string bytes_;
};

// A file the reader reads at start-up, line by line: false, with the error, when it cannot
// open it, or when a line ends in a LF alone (the reader then reads on into the next line, so
// what follows could only repeat the error). `line` names a line: "line", "row".
bool ReadableAtStartUp(const ReaderFile& file, const std::string& shownName, std::string_view line,
                       Findings& findings);

// Where the data ends for the reader: at the first Ctrl-Z, or at the end of the file.
std::int64_t DataEnd(std::string_view bytes);
// The offset of the first LF that follows no CR, or nothing: the reader ends no line there.
std::optional<std::int64_t> FirstBareLineFeed(std::string_view bytes);

}  // namespace mkv::kit
