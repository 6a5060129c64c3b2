// The compiled entries read without curses against curses' own reading of them: every flag,
// number and string, standard and extended, of each terminal type the reader is shown on; the
// places the reader asks for against curses' names; and entries cut short or damaged.

#include "host/terminal/terminfo_file.h"

#include <gtest/gtest.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace mkv::host {
namespace {

constexpr const char* kTypes[] = {"xterm-256color", "screen-256color", "tmux-256color",
                                  "xterm-direct",   "linux",           "vt100"};

// Curses' own reading of the type, for as long as this lives.
class CursesEntry {
  public:
    explicit CursesEntry(const char* type) {
        int error = 0;
        ok_ = setupterm(type, -1, &error) == 0;
    }
    ~CursesEntry() {
        if (ok_)
            del_curterm(cur_term);
    }
    CursesEntry(const CursesEntry&) = delete;
    CursesEntry& operator=(const CursesEntry&) = delete;
    bool Ok() const { return ok_; }

  private:
    bool ok_ = false;
};

std::optional<std::string> CursesString(const char* name) {
    const char* value = tigetstr(name);
    // NOLINTNEXTLINE(performance-no-int-to-ptr): terminfo's own (char*)-1, "not a string"
    if (value == nullptr || value == reinterpret_cast<const char*>(-1))
        return std::nullopt;
    return std::string(value);
}

std::optional<std::string> Text(std::optional<std::string_view> value) {
    return value ? std::optional(std::string(*value)) : std::nullopt;
}

TEST(TerminfoFileTest, ReadsEveryCapabilityAsCursesDoes) {
    for (const char* type : kTypes) {
        SCOPED_TRACE(type);
        const CursesEntry curses(type);
        ASSERT_TRUE(curses.Ok());
        const std::optional<TerminfoFile> entry = TerminfoFile::Find(type);
        ASSERT_TRUE(entry.has_value());
        for (int i = 0; boolnames[i] != nullptr; ++i) {
            EXPECT_EQ(entry->Flag(i), tigetflag(boolnames[i]) > 0) << boolnames[i];
        }
        for (int i = 0; numnames[i] != nullptr; ++i) {
            // Curses puts the screen's size in place of the entry's own.
            if (i == NumberPlace("cols") || i == NumberPlace("lines"))
                continue;
            const int number = tigetnum(numnames[i]);
            EXPECT_EQ(entry->Number(i), number < 0 ? -1 : number) << numnames[i];
        }
        for (int i = 0; strnames[i] != nullptr; ++i) {
            EXPECT_EQ(Text(entry->String(i)), CursesString(strnames[i])) << strnames[i];
        }
        // The extended ones curses knows by name, beyond the standard ones.
        const TERMTYPE& types = cur_term->type;
        const int flags = types.ext_Booleans, numbers = types.ext_Numbers;
        for (int i = 0; i < flags + numbers + types.ext_Strings; ++i) {
            const char* name = types.ext_Names[i];
            if (i < flags) {
                EXPECT_EQ(entry->ExtendedFlag(name), tigetflag(name) > 0) << name;
            } else if (i >= flags + numbers) {
                EXPECT_EQ(Text(entry->ExtendedString(name)), CursesString(name)) << name;
            }
        }
    }
}

TEST(TerminfoFileTest, PlacesAreCursesOwn) {
    for (const CapabilityPlace& place : kFlagPlaces) EXPECT_EQ(boolnames[place.index], place.name);
    for (const CapabilityPlace& place : kNumberPlaces) EXPECT_EQ(numnames[place.index], place.name);
    for (const CapabilityPlace& place : kStringPlaces) EXPECT_EQ(strnames[place.index], place.name);
}

std::string EntryBytes(const char* type) {
    const std::string path = std::string("/lib/terminfo/") + type[0] + "/" + type;
    std::ifstream in(std::filesystem::exists(path) ? path
                                                   : "/usr/share/terminfo/" + path.substr(14));
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(TerminfoFileTest, DamagedEntriesAreRefusedOrReadSafely) {
    const std::string whole = EntryBytes("xterm-256color");
    ASSERT_GT(whole.size(), 100U);
    ASSERT_TRUE(TerminfoFile::Parse(whole).has_value());
    // Every cut: refused, or read without reaching past what is there.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        const auto entry = TerminfoFile::Parse(whole.substr(0, size));
        if (entry) {
            (void)entry->String(StringPlace("cup"));
            (void)entry->ExtendedFlag("RGB");
        }
    }
    EXPECT_FALSE(TerminfoFile::Parse(whole.substr(0, 11)).has_value());
    std::string wrongMagic = whole;
    wrongMagic[0] = 'x';
    EXPECT_FALSE(TerminfoFile::Parse(wrongMagic).has_value());
    // Counts and offsets gone wrong: each byte of the header and of the extended header set to
    // the largest and to a negative value.
    for (std::size_t at = 0; at < 12; ++at) {
        for (const char value : {'\x7F', '\xFF'}) {
            std::string damaged = whole;
            damaged[at] = value;
            damaged[at | 1] = value;
            if (const auto entry = TerminfoFile::Parse(damaged)) {
                for (int i = 0; i < 500; ++i) (void)entry->String(i);
            }
        }
    }
}

TEST(TerminfoFileTest, FindsTheTypeWhereCursesLooksFirst) {
    const std::filesystem::path own =
        std::filesystem::temp_directory_path() / ("mkv-terminfo-" + std::to_string(getpid()));
    std::filesystem::create_directories(own / "x");
    // An entry of its own for the type, under its hexadecimal directory, comes before the
    // system's.
    std::filesystem::create_directories(own / "78");
    std::ofstream(own / "78" / "xterm-256color", std::ios::binary) << EntryBytes("vt100");
    setenv("TERMINFO", own.c_str(), 1);
    const auto found = TerminfoFile::Find("xterm-256color");
    unsetenv("TERMINFO");
    std::filesystem::remove_all(own);
    ASSERT_TRUE(found.has_value());
    // vt100's, which has no colours; -2 were it not found.
    EXPECT_EQ(found ? found->Number(NumberPlace("colors")) : -2, -1);
    EXPECT_FALSE(TerminfoFile::Find("no-such-terminal").has_value());
    EXPECT_FALSE(TerminfoFile::Find("../x/xterm").has_value());
    EXPECT_FALSE(TerminfoFile::Find("").has_value());
}

}  // namespace
}  // namespace mkv::host
