#pragma once

#include <string_view>

namespace mkv::data {

// The value of a number item as the catalogue's counts are written: an optional sign, digits,
// a decimal point and an E or D exponent, or a whole number after "&H" (hexadecimal) or "&O"
// (octal). Tabs and LFs anywhere are ignored; the number stops at the first byte that cannot
// continue it; an item that does not start with a number gives 0. Single precision, as the
// counts are held.
float NumberValue(std::string_view item);

}  // namespace mkv::data
