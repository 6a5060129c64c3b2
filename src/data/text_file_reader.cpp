/*
 * Turns a file, loaded block by block, into lines, numbers and text items. Peek and Next apply the
 * byte rules: NULs are passed over, and a Ctrl-Z or a read of no bytes ends the data for good. The
 * item reads build on them, and copy straight from the block where PlainEnd shows that neither can
 * turn up. All share next_, the place in the block, so a pointer into the block holds only until a
 * Peek or Next loads another.
 */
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

// Gives `to` when the byte is missing, so the result can serve as the end of a range without a
// check.
const std::uint8_t* FindByte(const std::uint8_t* from, const std::uint8_t* to, int byte) {
    const void* const found = std::memchr(from, byte, static_cast<std::size_t>(to - from));
    return found == nullptr ? to : static_cast<const std::uint8_t*>(found);
}

void TrimTrailingSpaces(std::string& text) {
    const auto last = text.find_last_not_of(' ');
    text.erase(last == std::string::npos ? 0 : last + 1);
}

}  // namespace

TextFileReader::TextFileReader(pc::DosFiles& files, pc::FileHandle handle, std::size_t blockBytes)
    // Left unfilled: each block is read before it is looked at.
    : files_(files), handle_(handle), blockStore_(new std::uint8_t[blockBytes]) {
    block_ = std::span(blockStore_.get(), blockBytes);
}

int TextFileReader::PeekPastPlain() {
    while (!ended_) {
        if (next_ == blockBytes_) {
            // Adds the used-up block's length just as next_ returns to 0, so Offset stays the same
            // across a refill.
            blockStart_ += static_cast<std::int64_t>(blockBytes_);
            blockBytes_ = pc::OrFail(files_.Read(handle_, block_));
            next_ = 0;
            plainEndKnown_ = false;
            if (blockBytes_ == 0)
                break;
        }
        const int byte = block_[next_];
        // The Ctrl-Z is not stepped over: Offset stays on it, and ended_ keeps later calls from
        // reading the file again.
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

std::size_t TextFileReader::PlainEnd() {
    // A known end serves until next_ has moved beyond it, as when a NUL was skipped; then the rest
    // of the block is searched anew.
    if (!plainEndKnown_ || plainEnd_ < next_) {
        const std::uint8_t* const from = block_.data() + next_;
        const std::uint8_t* const end = FindByte(from, block_.data() + blockBytes_, kNul);
        // The second search stops where the first did, so the nearer byte wins: a NUL at 40 and a
        // Ctrl-Z at 25 give 25, and neither gives the block's end.
        plainEnd_ = static_cast<std::size_t>(FindByte(from, end, kCtrlZ) - block_.data());
        plainEndKnown_ = true;
    }
    return plainEnd_;
}

void TextFileReader::FailIfAtEnd() {
    if (AtEndOfData())
        Fail(FailureCode::InputPastEndOfFile);
}

void TextFileReader::SkipSpaces() {
    while (Peek() == kSpace) Next();
}

// Takes one separator at most, so "1,,2" holds an empty item between its commas. An LF without a
// CR before it stays.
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
    std::string line;
    ReadLine(line);
    return line;
}

// "AB", LF, CR, "C", CR, LF is one line: the first CR follows a kept LF and is kept too, the
// second ends the line.
void TextFileReader::ReadLine(std::string& into) {
    FailIfAtEnd();
    const std::int64_t start = Offset();
    // Where this line begins in `into`: an LF that ends the caller's earlier text must not make
    // this line's CR part of the text.
    const std::size_t first = into.size();
    while (true) {
        // The run of plain bytes up to the next that needs a rule is taken in one go.
        const std::uint8_t* const from = block_.data() + next_;
        const std::uint8_t* const plainEnd = block_.data() + PlainEnd();
        const std::uint8_t* const cr = FindByte(from, plainEnd, kCr);
        // As characters: a range of bytes would go through a string of its own.
        into.append(reinterpret_cast<const char*>(from), static_cast<std::size_t>(cr - from));
        next_ = static_cast<std::size_t>(cr - block_.data());
        // A NUL, a Ctrl-Z or the block's end: the byte-wise rules decide what follows.
        if (cr == plainEnd && Peek() != kCr) {
            if (AtEndOfData())
                break;
            continue;
        }
        Next();
        // A CR straight after a kept LF belongs to the line: only a CR on its own ends it.
        if (into.size() > first && into.back() == '\n') {
            into += '\r';
            continue;
        }
        // Peek is needed when the LF opens the next block or NULs stand between it and the CR.
        if (next_ < blockBytes_ && block_[next_] == kLf) {
            ++next_;
        } else if (Peek() == kLf) {
            Next();
        }
        break;
    }
    Tell(TextRead::Kind::Line, start, std::string_view(into).substr(first));
}

// An LF goes into the item's text and a CR right after it is dropped; any other CR ends the item.
// Spaces behind the number go with its separator, so "12 , 7" leaves the next read at the space
// before the 7.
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

// Commas and line ends are kept as text up to the closing quote or the end of data. Whatever
// follows that quote, past spaces and one separator, is left to the next read.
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
        if (byte != kCr && byte != kLf) {
            // The run up to the next byte that needs a rule goes in one piece.
            const std::size_t end = PlainEnd();
            std::size_t at = next_;
            while (at < end && block_[at] != kComma && block_[at] != kCr && block_[at] != kLf) ++at;
            item.append(reinterpret_cast<const char*>(block_.data() + next_), at - next_);
            next_ = at;
            afterLf = false;
            continue;
        }
        if (byte == kCr && !afterLf)
            break;
        Next();
        afterLf = byte == kLf;
    }
    SkipItemEnd();
    // An item of blanks alone finds no other character, and erasing up to npos empties it. Tabs go
    // only at the front; the trim behind takes spaces alone.
    item.erase(0, item.find_first_not_of(" \t"));
    TrimTrailingSpaces(item);
    return item;
}

}  // namespace mkv::data
