/*
 * Copies the capabilities the host uses out of a terminfo entry and fills in their parameters.
 * Load looks the entry up by terminal type and stores two kinds of string: fixed ones, already
 * stripped of padding and ready to send, and parameterised ones, kept as formats. Param runs a
 * format through tiparm and strips the padding from the result. An absent string becomes an empty
 * one, so callers test for emptiness.
 */
#include "host/terminal/terminfo.h"

// The one file that includes terminfo's header, for its formatting of parameters. It names
// every capability as a lower-case macro (lines, columns, tab, ...), which this file keeps
// clear of.
#include <term.h>

#include <algorithm>
#include <string_view>

#include "host/terminal/terminfo_file.h"

namespace mkv::host {

namespace {

// The bytes of a string as sent. Its padding ("$<5>" and the like) is left out: it paces
// hardware terminals of long ago, and curses too leaves it out for any terminal on flow control,
// as every entry the reader is shown on declares.
std::string Sent(std::string_view value) {
    std::string bytes;
    for (std::size_t at = 0; at < value.size(); ++at) {
        // "a$<5>b" gives "ab": the index jumps to the '>' and the loop's own step passes it. A
        // "$<" with no '>' after it is kept as ordinary text.
        if (value.substr(at, 2) == "$<") {
            if (const auto end = value.find('>', at); end != std::string_view::npos) {
                at = end;
                continue;
            }
        }
        bytes += value[at];
    }
    return bytes;
}

}  // namespace

std::optional<Terminfo> Terminfo::Load(const std::string& type) {
    const std::optional<TerminfoFile> entry = TerminfoFile::Find(type);
    if (!entry)
        return std::nullopt;
    const auto raw = [&](int place) { return std::string(entry->String(place).value_or("")); };
    Terminfo info;
    // Pairs each capability's place in the entry with the member that receives it, so a new fixed
    // string needs a member and a line here. These take no parameters, and can therefore be
    // stripped once, now.
    for (const auto& [place, field] : {
             std::pair{StringPlace("clear"), &Terminfo::clear},
             {StringPlace("sgr0"), &Terminfo::sgr0},
             {StringPlace("bold"), &Terminfo::bold},
             {StringPlace("blink"), &Terminfo::blink},
             {StringPlace("rev"), &Terminfo::rev},
             {StringPlace("smcup"), &Terminfo::smcup},
             {StringPlace("rmcup"), &Terminfo::rmcup},
             {StringPlace("civis"), &Terminfo::civis},
             {StringPlace("cnorm"), &Terminfo::cnorm},
             {StringPlace("smam"), &Terminfo::smam},
             {StringPlace("rmam"), &Terminfo::rmam},
             {StringPlace("smir"), &Terminfo::smir},
             {StringPlace("rmir"), &Terminfo::rmir},
             {StringPlace("ich1"), &Terminfo::ich1},
             {StringPlace("cr"), &Terminfo::cr},
             {StringPlace("cub1"), &Terminfo::cub1},
             {StringPlace("cud1"), &Terminfo::cud1},
             {StringPlace("cuu1"), &Terminfo::cuu1},
             {StringPlace("ind"), &Terminfo::ind},
             {StringPlace("ri"), &Terminfo::ri},
         }) {
        info.*field = Sent(entry->String(place).value_or(""));
    }
    // Stored untouched, because tiparm needs the format as written; Param strips the padding after
    // formatting. A string with parameters put in the list above would skip this order.
    for (const auto& [place, field] : {
             std::pair{StringPlace("cup"), &Terminfo::cup},
             {StringPlace("hpa"), &Terminfo::hpa},
             {StringPlace("vpa"), &Terminfo::vpa},
             {StringPlace("cuf"), &Terminfo::cuf},
             {StringPlace("cub"), &Terminfo::cub},
             {StringPlace("cud"), &Terminfo::cud},
             {StringPlace("cuu"), &Terminfo::cuu},
             {StringPlace("csr"), &Terminfo::csr},
             {StringPlace("indn"), &Terminfo::indn},
             {StringPlace("rin"), &Terminfo::rin},
             {StringPlace("ich"), &Terminfo::ich},
             {StringPlace("rep"), &Terminfo::rep},
             {StringPlace("setaf"), &Terminfo::setaf},
             {StringPlace("setab"), &Terminfo::setab},
         }) {
        info.*field = raw(place);
    }
    info.am = entry->Flag(FlagPlace("am"));
    info.xenl = entry->Flag(FlagPlace("xenl"));
    info.bce = entry->Flag(FlagPlace("bce"));
    info.msgr = entry->Flag(FlagPlace("msgr"));
    // A negative number is taken as 0, which Colours reads as no colour.
    info.colours = std::max(0, entry->Number(NumberPlace("colors")));
    // Either the extended flag or a count of at least 16777216 (2 to the 24th) marks colour
    // numbers as 24-bit.
    info.rgb = entry->ExtendedFlag("RGB") || info.colours >= (1 << 24);
    // Either capability is enough, the standard key string or the extended one; an empty string
    // counts as absent.
    info.mouse =
        !raw(StringPlace("kmous")).empty() || !entry->ExtendedString("XM").value_or("").empty();
    info.defaultColumns = std::max(0, entry->Number(NumberPlace("cols")));
    info.defaultRows = std::max(0, entry->Number(NumberPlace("lines")));
    return info;
}

ColourDepth Terminfo::Colours() const {
    // A count alone is not enough: without both strings a foreground or a background could not be
    // set, so the default depth is given.
    if (colours <= 0 || setaf.empty() || setab.empty())
        return {};
    return {.direct = rgb, .paletteColours = colours};
}

std::string Terminfo::Param(const std::string& capability, int first, int second) const {
    if (capability.empty())
        return {};
    // Both numbers are passed whatever the format; one that uses a single parameter ignores the
    // second. The result lies in a buffer that tiparm reuses, so Sent copies it into a string of
    // its own before another call can overwrite it.
    return Sent(tiparm(capability.c_str(), first, second));
}

}  // namespace mkv::host
