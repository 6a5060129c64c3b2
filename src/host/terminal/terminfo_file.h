#pragma once
// A terminal type's compiled terminfo entry, found where curses finds it and read as the file
// lays it out, without curses' own set-up (which cost more than all the rest of the terminal's
// start-up): flags, numbers and strings, the standard ones by their place in the entry and the
// extended ones by name.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mkv::host {

// A standard capability's short name and its place among the entry's flags, numbers or
// strings, which the file format fixes.
struct CapabilityPlace {
    std::string_view name;
    int index = 0;
};

// The standard capabilities the reader asks for.
inline constexpr auto kFlagPlaces = std::to_array<CapabilityPlace>({
    {"am", 1},
    {"xenl", 4},
    {"msgr", 14},
    {"bce", 28},
});
inline constexpr auto kNumberPlaces = std::to_array<CapabilityPlace>({
    {"cols", 0},
    {"lines", 2},
    {"colors", 13},
});
inline constexpr auto kStringPlaces = std::to_array<CapabilityPlace>({
    {"cr", 2},     {"csr", 3},    {"clear", 5},   {"hpa", 8},     {"cup", 10},    {"cud1", 11},
    {"civis", 13}, {"cub1", 14},  {"cnorm", 16},  {"cuu1", 19},   {"blink", 26},  {"bold", 27},
    {"smcup", 28}, {"smir", 31},  {"rev", 34},    {"sgr0", 39},   {"rmcup", 40},  {"rmir", 42},
    {"ich1", 52},  {"cud", 107},  {"ich", 108},   {"indn", 109},  {"cub", 111},   {"cuf", 112},
    {"rin", 113},  {"cuu", 114},  {"rep", 121},   {"vpa", 127},   {"ind", 129},   {"ri", 130},
    {"smam", 151}, {"rmam", 152}, {"kmous", 355}, {"setaf", 359}, {"setab", 360},
});

template <std::size_t N>
consteval int PlaceOf(const std::array<CapabilityPlace, N>& places, std::string_view name) {
    for (const CapabilityPlace& place : places) {
        if (place.name == name)
            return place.index;
    }
    throw "a capability missing from the table of places";
}
consteval int FlagPlace(std::string_view name) {
    return PlaceOf(kFlagPlaces, name);
}
consteval int NumberPlace(std::string_view name) {
    return PlaceOf(kNumberPlaces, name);
}
consteval int StringPlace(std::string_view name) {
    return PlaceOf(kStringPlaces, name);
}

class TerminfoFile {
  public:
    // The entry from the first directory curses would look in that has one for the type:
    // $TERMINFO, ~/.terminfo, the directories of $TERMINFO_DIRS, then the system's (the
    // variables only where the program runs with its user's own rights). None where no
    // directory has a readable, whole entry.
    static std::optional<TerminfoFile> Find(std::string_view type);
    // None where the bytes are not a whole entry.
    static std::optional<TerminfoFile> Parse(std::string bytes);

    // Standard capabilities by place; absent and cancelled ones are false, -1 and none.
    bool Flag(int index) const;
    int Number(int index) const;
    std::optional<std::string_view> String(int index) const;
    // Extended capabilities by name: a flag, or a string.
    bool ExtendedFlag(std::string_view name) const;
    std::optional<std::string_view> ExtendedString(std::string_view name) const;

  private:
    struct Section {
        std::vector<std::int8_t> flags;
        std::vector<int> numbers;
        std::vector<int> strings;  // offsets into the table, or negative
        std::size_t table = 0;     // where the string table starts in bytes_
        std::size_t tableSize = 0;
    };
    std::optional<std::string_view> StringAt(const Section& section, int offset) const;
    bool ReadExtended(std::size_t at);

    std::string bytes_;
    Section standard_;
    Section extended_;
    // The extended capabilities' names, flags first, then numbers, then strings.
    std::vector<std::string_view> extendedNames_;
};

}  // namespace mkv::host
