#pragma once
// A TextFileReader over bytes written to a file of a fresh directory, as the reader meets them.

#include <memory>
#include <string_view>

#include "data/text_file_reader.h"
#include "pc/dos_error.h"
#include "support/temp_dir.h"

namespace mkv::testing {

class ReaderFile {
  public:
    explicit ReaderFile(std::string_view bytes) {
        dir_.Write("DATA.TXT", bytes);
        handle_ = pc::OrFail(files_.Open("DATA.TXT", pc::OpenMode::Read));
        reader_ = std::make_unique<data::TextFileReader>(files_, handle_);
    }
    data::TextFileReader& Reader() { return *reader_; }

  private:
    TempDir dir_;
    pc::DosFiles files_;
    pc::FileHandle handle_ = 0;
    std::unique_ptr<data::TextFileReader> reader_;
};

}  // namespace mkv::testing
