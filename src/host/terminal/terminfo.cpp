#include "host/terminal/terminfo.h"

// The one file that includes terminfo's header. It names every capability as a lower-case
// macro (lines, columns, tab, ...), which this file keeps clear of.
#include <term.h>

#include <algorithm>
#include <cstring>

namespace mkv::host {

namespace {

const char* StringCapability(const char* name) {
    const char* value = tigetstr(name);
    // NOLINTNEXTLINE(performance-no-int-to-ptr): terminfo's own (char*)-1, "not a string"
    if (value == reinterpret_cast<const char*>(-1))
        return nullptr;
    return value;
}

std::string Raw(const char* name) {
    const char* value = StringCapability(name);
    return value ? value : "";
}

bool FlagCapability(const char* name) {
    return tigetflag(name) > 0;
}

int NumberCapability(const char* name) {
    return std::max(0, tigetnum(name));
}

// The bytes of a string as sent. Its padding ("$<5>" and the like) is left out: it paces
// hardware terminals of long ago, and curses too leaves it out for any terminal on flow control,
// as every entry the reader is shown on declares.
std::string Sent(const char* value) {
    std::string bytes;
    if (value == nullptr)
        return bytes;
    for (const char* at = value; *at != '\0'; ++at) {
        if (at[0] == '$' && at[1] == '<') {
            if (const char* end = std::strchr(at, '>')) {
                at = end;
                continue;
            }
        }
        bytes += *at;
    }
    return bytes;
}

}  // namespace

std::optional<Terminfo> Terminfo::Load(const std::string& type, int fd) {
    TERMINAL* const previous = cur_term;
    int error = 0;
    if (setupterm(type.c_str(), fd, &error) != 0) {  // not OK
        set_curterm(previous);
        return std::nullopt;
    }
    Terminfo info;
    for (const auto& [name, field] : {
             std::pair{"clear", &Terminfo::clear},
             {"sgr0", &Terminfo::sgr0},
             {"bold", &Terminfo::bold},
             {"blink", &Terminfo::blink},
             {"rev", &Terminfo::rev},
             {"smcup", &Terminfo::smcup},
             {"rmcup", &Terminfo::rmcup},
             {"civis", &Terminfo::civis},
             {"cnorm", &Terminfo::cnorm},
             {"smam", &Terminfo::smam},
             {"rmam", &Terminfo::rmam},
             {"smir", &Terminfo::smir},
             {"rmir", &Terminfo::rmir},
             {"ich1", &Terminfo::ich1},
             {"cr", &Terminfo::cr},
             {"cub1", &Terminfo::cub1},
             {"cud1", &Terminfo::cud1},
             {"cuu1", &Terminfo::cuu1},
             {"ind", &Terminfo::ind},
             {"ri", &Terminfo::ri},
         }) {
        info.*field = Sent(StringCapability(name));
    }
    for (const auto& [name, field] : {
             std::pair{"cup", &Terminfo::cup},
             {"hpa", &Terminfo::hpa},
             {"vpa", &Terminfo::vpa},
             {"cuf", &Terminfo::cuf},
             {"cub", &Terminfo::cub},
             {"cud", &Terminfo::cud},
             {"cuu", &Terminfo::cuu},
             {"csr", &Terminfo::csr},
             {"indn", &Terminfo::indn},
             {"rin", &Terminfo::rin},
             {"ich", &Terminfo::ich},
             {"rep", &Terminfo::rep},
             {"setaf", &Terminfo::setaf},
             {"setab", &Terminfo::setab},
         }) {
        info.*field = Raw(name);
    }
    info.am = FlagCapability("am");
    info.xenl = FlagCapability("xenl");
    info.bce = FlagCapability("bce");
    info.msgr = FlagCapability("msgr");
    info.colours = NumberCapability("colors");
    info.rgb = FlagCapability("RGB") || info.colours >= (1 << 24);
    info.mouse = !Raw("kmous").empty() || !Raw("XM").empty();
    info.defaultColumns = NumberCapability("cols");
    info.defaultRows = NumberCapability("lines");
    del_curterm(set_curterm(previous));
    return info;
}

ColourDepth Terminfo::Colours() const {
    if (colours <= 0 || setaf.empty() || setab.empty())
        return {};
    return {.direct = rgb, .paletteColours = colours};
}

std::string Terminfo::Param(const std::string& capability, int first, int second) const {
    if (capability.empty())
        return {};
    return Sent(tiparm(capability.c_str(), first, second));
}

}  // namespace mkv::host
