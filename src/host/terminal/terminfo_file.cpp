/*
 * Looks up a terminal type's compiled entry on disk and decodes it into a standard and an extended
 * section. Find walks the candidate directories, reads a matching file into memory and hands the
 * bytes to Parse. That keeps them in bytes_ and moves one Cursor through header, names, flags,
 * numbers, string offsets and string table, in that order, as each part starts where the one
 * before it ends. ReadExtended then reads what follows the standard table. Strings are not copied
 * out: StringAt gives views into bytes_, which last no longer than that buffer.
 */
#include "host/terminal/terminfo_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace mkv::host {

namespace {

// The two layouts: numbers of 16 bits, and of 32.
constexpr int kMagic16 = 0432;
constexpr int kMagic32 = 01036;
// No entry is larger than this.
constexpr std::size_t kLargestEntry = 65536;
// Where this system's curses looks after the variables' directories.
constexpr std::array<std::string_view, 3> kSystemDirectories = {"/etc/terminfo", "/lib/terminfo",
                                                                "/usr/share/terminfo"};

// Reads little-endian values from the bytes, and says whether they all were there.
class Cursor {
  public:
    Cursor(std::string_view bytes, std::size_t at) : bytes_(bytes), at_(at) {}

    // The low byte comes first: 0x1A 0x01 gives 0x011A, which is octal 0432, and 0xFF 0xFF gives
    // -1. Missing bytes give -1 too, so only Whole() tells a stored -1 from the end of the input.
    int Short() {
        if (!Have(2))
            return -1;
        const auto low = static_cast<std::uint8_t>(bytes_[at_]);
        const auto high = static_cast<std::uint8_t>(bytes_[at_ + 1]);
        at_ += 2;
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | high << 8));
    }
    int Long() {
        if (!Have(4))
            return -1;
        std::uint32_t value = 0;
        // Goes from the highest byte down, so that each shift makes room for the next lower one.
        for (int i = 3; i >= 0; --i) {
            value =
                value << 8 | static_cast<std::uint8_t>(bytes_[at_ + static_cast<std::size_t>(i)]);
        }
        at_ += 4;
        return static_cast<std::int32_t>(value);
    }
    std::int8_t Byte() {
        if (!Have(1))
            return -1;
        return static_cast<std::int8_t>(bytes_[at_++]);
    }
    void Skip(std::size_t count) {
        if (Have(count))
            at_ += count;
    }
    // Onto an even offset, where a section that follows an odd one starts.
    void Align() {
        // at_ counts from the start of the whole entry, not of the section: flags that end at 25
        // put the numbers at 26.
        if (at_ % 2 != 0)
            Skip(1);
    }
    std::size_t At() const { return at_; }
    bool Whole() const { return whole_; }

  private:
    bool Have(std::size_t count) {
        // The subtraction is unsigned and relies on at_ never passing the end, so at_ moves only
        // after this check. whole_ is never set back to true: after one failed read all later ones
        // fail too, even if they ask for fewer bytes.
        if (bytes_.size() - at_ < count)
            whole_ = false;
        return whole_;
    }

    std::string_view bytes_;
    std::size_t at_;
    bool whole_ = true;
};

// A section's counts are never negative; a layout of 32-bit numbers has 4 bytes to one.
bool ReadSection(Cursor& cursor, int flags, int numbers, int strings, bool longNumbers,
                 std::vector<std::int8_t>& flagValues, std::vector<int>& numberValues,
                 std::vector<int>& stringOffsets) {
    if (flags < 0 || numbers < 0 || strings < 0)
        return false;
    // The counts come from 16-bit values, so each vector stays below 32768 items. The loops need
    // no check of their own when the bytes run out, as the reads then give -1 and the last line
    // reports it.
    flagValues.resize(static_cast<std::size_t>(flags));
    for (auto& flag : flagValues) flag = cursor.Byte();
    cursor.Align();
    numberValues.resize(static_cast<std::size_t>(numbers));
    for (int& number : numberValues) number = longNumbers ? cursor.Long() : cursor.Short();
    stringOffsets.resize(static_cast<std::size_t>(strings));
    // String offsets have 16 bits in both layouts; only the numbers grow to 32.
    for (int& offset : stringOffsets) offset = cursor.Short();
    return cursor.Whole();
}

std::optional<std::string> ReadEntryFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    std::optional<std::string> bytes;
    // Opening a directory for reading succeeds as well, so the file's kind is checked before its
    // size is believed.
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<std::size_t>(info.st_size) <= kLargestEntry) {
        // One byte more than the size, to see the end.
        bytes.emplace(static_cast<std::size_t>(info.st_size) + 1, '\0');
        std::size_t got = 0;
        while (got < bytes->size()) {
            // A read may give fewer bytes than asked for, hence the loop; it stops at the end of
            // the file, at an error or when the buffer is full.
            const auto count = read(fd, bytes->data() + got, bytes->size() - got);
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                break;
            got += static_cast<std::size_t>(count);
        }
        // Cuts the buffer to what was really read. After an error that is only the beginning, and
        // it is left to Parse to reject it.
        bytes->resize(got);
    }
    close(fd);
    return bytes;
}

// The variable's value where the program runs with its user's own rights, as curses takes it.
std::string_view Variable(const char* name) {
    const char* value = secure_getenv(name);
    return value ? value : "";
}

// Each directory in the order curses looks, until `found` takes one's entry.
template <typename Found>
void EachDirectory(const Found& found) {
    if (const std::string_view own = Variable("TERMINFO"); !own.empty() && found(own))
        return;
    if (const std::string_view home = Variable("HOME"); !home.empty()) {
        if (found(std::string(home) + "/.terminfo"))
            return;
    }
    std::string_view list = Variable("TERMINFO_DIRS");
    while (!list.empty()) {
        // With "/a::/b" this tries /a, then the last of the system directories, then /b. Without a
        // colon, substr takes the whole rest and the list becomes empty.
        const auto colon = list.find(':');
        const std::string_view directory = list.substr(0, colon);
        // An empty directory in the list stands for the system's own.
        if (found(directory.empty() ? kSystemDirectories.back() : directory))
            return;
        list.remove_prefix(colon == std::string_view::npos ? list.size() : colon + 1);
    }
    for (const std::string_view directory : kSystemDirectories) {
        if (found(directory))
            return;
    }
}

}  // namespace

std::optional<TerminfoFile> TerminfoFile::Find(std::string_view type) {
    // The type becomes a file name below, so it must be a single path component. The check for an
    // empty one also has to come before type[0] is read.
    if (type.empty() || type == "." || type == ".." || type.find('/') != std::string_view::npos)
        return std::nullopt;
    std::optional<TerminfoFile> entry;
    EachDirectory([&](std::string_view directory) {
        // Under the type's first letter, or that letter's code in hexadecimal.
        constexpr std::string_view kDigits = "0123456789abcdef";
        const auto code = static_cast<unsigned char>(type[0]);
        // For "xterm" the code is 0x78, so the paths tried in a directory end in /x/xterm and
        // /78/xterm.
        const std::array<char, 2> hex = {kDigits[code >> 4], kDigits[code & 15]};
        for (const std::string_view letter : {type.substr(0, 1), std::string_view(hex.data(), 2)}) {
            std::string path(directory);
            path.append("/").append(letter).append("/").append(type);
            if (auto bytes = ReadEntryFile(path)) {
                // A file that does not parse leaves entry empty, and the search goes on with the
                // next path instead of ending there.
                entry = Parse(std::move(*bytes));
                if (entry)
                    return true;
            }
        }
        return false;
    });
    return entry;
}

std::optional<TerminfoFile> TerminfoFile::Parse(std::string bytes) {
    TerminfoFile entry;
    entry.bytes_ = std::move(bytes);
    Cursor cursor(entry.bytes_, 0);
    const int magic = cursor.Short();
    const int namesSize = cursor.Short();
    const int flags = cursor.Short();
    const int numbers = cursor.Short();
    const int strings = cursor.Short();
    const int tableSize = cursor.Short();
    // The header is six 16-bit values, 12 bytes. The two sizes must be known not to be negative
    // before they are cast to size_t, where -1 would become a huge count.
    if (!cursor.Whole() || (magic != kMagic16 && magic != kMagic32) || namesSize < 0 ||
        tableSize < 0) {
        return std::nullopt;
    }
    cursor.Skip(static_cast<std::size_t>(namesSize));
    Section& standard = entry.standard_;
    if (!ReadSection(cursor, flags, numbers, strings, magic == kMagic32, standard.flags,
                     standard.numbers, standard.strings)) {
        return std::nullopt;
    }
    standard.table = cursor.At();
    standard.tableSize = static_cast<std::size_t>(tableSize);
    // Compared by subtraction, since the cursor never passes the end; StringAt relies on the table
    // lying wholly inside bytes_.
    if (entry.bytes_.size() - standard.table < standard.tableSize)
        return std::nullopt;
    const std::size_t end = standard.table + standard.tableSize;
    // The extended capabilities, where the entry has them, start on an even offset.
    const std::size_t extended = end + end % 2;
    // A table that ends at 101 puts the extended part at 102. An entry of 101 or 102 bytes
    // therefore has none, while more bytes than that must parse or the whole entry is refused.
    if (extended < entry.bytes_.size() && !entry.ReadExtended(extended))
        return std::nullopt;
    return entry;
}

// Reads a header of five 16-bit values, the values, one name offset for each capability, and a
// string table that holds both string values and names. Parse must have set bytes_ first.
bool TerminfoFile::ReadExtended(std::size_t at) {
    Cursor cursor(bytes_, at);
    const int flags = cursor.Short();
    const int numbers = cursor.Short();
    const int strings = cursor.Short();
    cursor.Short();  // the count of the table's items: the strings and the names
    const int tableSize = cursor.Short();
    // The extended header has no magic of its own, so the width of the numbers comes from the
    // start of the entry.
    const bool longNumbers = Cursor(bytes_, 0).Short() == kMagic32;
    Section& section = extended_;
    if (!cursor.Whole() || tableSize < 0 ||
        !ReadSection(cursor, flags, numbers, strings, longNumbers, section.flags, section.numbers,
                     section.strings)) {
        return false;
    }
    std::vector<int> nameOffsets(static_cast<std::size_t>(flags + numbers + strings));
    for (int& offset : nameOffsets) offset = cursor.Short();
    if (!cursor.Whole())
        return false;
    section.table = cursor.At();
    section.tableSize = static_cast<std::size_t>(tableSize);
    if (bytes_.size() - section.table < section.tableSize)
        return false;
    // The names follow the last of the strings.
    std::size_t names = 0;
    // Name offsets count from the end of the string values, which is not stored and has to be
    // worked out. With "ab" at 0 and "c" at 3, each with its closing null, the ends are 3 and 5,
    // so name offset 0 means table offset 5. Absent strings have negative offsets and add nothing.
    for (const int offset : section.strings) {
        if (const auto value = StringAt(section, offset))
            names = std::max(names, static_cast<std::size_t>(offset) + value->size() + 1);
    }
    for (const int offset : nameOffsets) {
        const auto name =
            offset < 0 ? std::nullopt : StringAt(section, static_cast<int>(names) + offset);
        // An unreadable name still takes its place as an empty one, because the lookups pair names
        // with values by index.
        extendedNames_.push_back(name.value_or(""));
    }
    return true;
}

std::optional<std::string_view> TerminfoFile::StringAt(const Section& section, int offset) const {
    if (offset < 0 || static_cast<std::size_t>(offset) >= section.tableSize)
        return std::nullopt;
    const std::string_view table(bytes_.data() + section.table, section.tableSize);
    const auto end = table.find('\0', static_cast<std::size_t>(offset));
    // A string without a closing null inside the table counts as absent, so a view never reaches
    // into the bytes after it.
    if (end == std::string_view::npos)
        return std::nullopt;
    return table.substr(static_cast<std::size_t>(offset), end - static_cast<std::size_t>(offset));
}

bool TerminfoFile::Flag(int index) const {
    // Only 1 means set; an absent flag is 0 and a cancelled one is negative.
    return index >= 0 && static_cast<std::size_t>(index) < standard_.flags.size() &&
           standard_.flags[static_cast<std::size_t>(index)] == 1;
}

int TerminfoFile::Number(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= standard_.numbers.size())
        return -1;
    // Turns the -2 of a cancelled number into -1, so callers have one value to test for.
    return std::max(-1, standard_.numbers[static_cast<std::size_t>(index)]);
}

std::optional<std::string_view> TerminfoFile::String(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= standard_.strings.size())
        return std::nullopt;
    return StringAt(standard_, standard_.strings[static_cast<std::size_t>(index)]);
}

bool TerminfoFile::ExtendedFlag(std::string_view name) const {
    for (std::size_t i = 0; i < extended_.flags.size(); ++i) {
        if (extendedNames_[i] == name)
            return extended_.flags[i] == 1;
    }
    return false;
}

std::optional<std::string_view> TerminfoFile::ExtendedString(std::string_view name) const {
    // String names come after those of the flags and numbers: with 2 flags and 1 number, the first
    // string's name is at index 3.
    const std::size_t first = extended_.flags.size() + extended_.numbers.size();
    for (std::size_t i = 0; i < extended_.strings.size(); ++i) {
        if (extendedNames_[first + i] == name)
            return StringAt(extended_, extended_.strings[i]);
    }
    return std::nullopt;
}

}  // namespace mkv::host
