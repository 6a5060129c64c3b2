#include "data/text_file_reader.h"

#include <cstring>

#include "data/number_value.h"
#include "pc/dos_error.h"
#include "pc/failure.h"

namespace mkv::data {

namespace {

constexpr int kNul = 0;
constexpr int kLf = 10;
constexpr int kCr = 13;
constexpr int kCtrlZ = 26;
constexpr int kSpace = ' ';
constexpr int kComma = ',';
constexpr int kQuote = '"';

const std::uint8_t* FindByte(const std::uint8_t* from, const std::uint8_t* to, int byte) {
    const void* const found = std::memchr(from, byte, static_cast<std::size_t>(to - from));
    return found == nullptr ? to : static_cast<const std::uint8_t*>(found);
}

void TrimTrailingSpaces(std::string& text) {
    const auto last = text.find_last_not_of(' ');
    text.erase(last == std::string::npos ? 0 : last + 1);
}

}  // namespace

TextFileReader::TextFileReader(pc::DosFiles& files, pc::FileHandle handle)
    : files_(files), handle_(handle) {}

int TextFileReader::Peek() {
    while (!ended_) {
        if (next_ == blockBytes_) {
            blockStart_ += static_cast<std::int64_t>(blockBytes_);
            blockBytes_ = pc::OrFail(files_.Read(handle_, block_));
            next_ = 0;
            if (blockBytes_ == 0)
                break;
        }
        const int byte = block_[next_];
        if (byte == kCtrlZ)
            break;
        if (byte != kNul)
            return byte;
        ++next_;
    }
    ended_ = true;
    return kEnd;
}

int TextFileReader::Next() {
    const int byte = Peek();
    if (byte != kEnd)
        ++next_;
    return byte;
}

bool TextFileReader::AtEndOfData() {
    return Peek() == kEnd;
}

void TextFileReader::FailIfAtEnd() {
    if (AtEndOfData())
        Fail(FailureCode::InputPastEndOfFile);
}

void TextFileReader::SkipSpaces() {
    while (Peek() == kSpace) Next();
}

void TextFileReader::SkipItemEnd() {
    const int byte = Peek();
    if (byte == kComma) {
        Next();
    } else if (byte == kCr) {
        Next();
        if (Peek() == kLf)
            Next();
    }
}

void TextFileReader::Tell(TextRead::Kind kind, std::int64_t start, std::string_view item) {
    if (watcher_ != nullptr)
        watcher_->Read({kind, start, Offset(), item});
}

std::string TextFileReader::ReadLine() {
    FailIfAtEnd();
    const std::int64_t start = Offset();
    std::string line;
    while (Peek() != kEnd) {
        // The run of plain bytes up to the next that needs a rule is taken in one go.
        const std::uint8_t* const from = block_.data() + next_;
        const std::uint8_t* const blockEnd = block_.data() + blockBytes_;
        const std::uint8_t* plainEnd = FindByte(from, blockEnd, kCr);
        plainEnd = FindByte(from, plainEnd, kNul);
        plainEnd = FindByte(from, plainEnd, kCtrlZ);
        line.append(from, plainEnd);
        next_ = static_cast<std::size_t>(plainEnd - block_.data());
        if (Peek() != kCr)
            continue;
        Next();
        // A CR straight after a kept LF belongs to the line: only a CR on its own ends it.
        if (!line.empty() && line.back() == '\n') {
            line += '\r';
            continue;
        }
        if (Peek() == kLf)
            Next();
        break;
    }
    Tell(TextRead::Kind::Line, start, line);
    return line;
}

float TextFileReader::ReadNumber() {
    SkipSpaces();
    FailIfAtEnd();
    const std::int64_t start = Offset();
    std::string item;
    bool afterLf = false;
    int byte = Peek();
    for (; byte != kEnd && byte != kSpace && byte != kComma; byte = Peek()) {
        if (byte == kCr && !afterLf)
            break;
        Next();
        afterLf = byte == kLf;
        if (byte != kCr)
            item += static_cast<char>(byte);
    }
    if (byte == kSpace)
        SkipSpaces();
    SkipItemEnd();
    Tell(TextRead::Kind::Number, start, item);
    return NumberValue(item);
}

std::string TextFileReader::ReadText() {
    SkipSpaces();
    FailIfAtEnd();
    const std::int64_t start = Offset();
    std::string item = Peek() == kQuote ? QuotedText() : UnquotedText();
    Tell(TextRead::Kind::Text, start, item);
    return item;
}

std::string TextFileReader::QuotedText() {
    Next();
    std::string item;
    for (int byte = Next(); byte != kEnd && byte != kQuote; byte = Next()) {
        item += static_cast<char>(byte);
    }
    SkipSpaces();
    SkipItemEnd();
    return item;
}

std::string TextFileReader::UnquotedText() {
    std::string item;
    bool afterLf = false;
    for (int byte = Peek(); byte != kEnd && byte != kComma; byte = Peek()) {
        if (byte == kCr && !afterLf)
            break;
        Next();
        afterLf = byte == kLf;
        if (byte != kCr && byte != kLf)
            item += static_cast<char>(byte);
    }
    SkipItemEnd();
    item.erase(0, item.find_first_not_of(" \t"));
    TrimTrailingSpaces(item);
    return item;
}

}  // namespace mkv::data
