#pragma once
// DOS file names against the host's: a DOS name is code page 437 bytes, a host name is UTF-8,
// and DOS matches letters whatever their case, the accented and Greek ones too.

#include <string_view>

namespace mkv::pc {

// Characters DOS does not take in a file name.
bool IsValidDosName(std::string_view name);

// Whether a host directory entry is the DOS component, case ignored.
bool SameNameIgnoringCase(std::string_view hostName, std::string_view dosComponent);

// The letter a code point stands for whatever its case (Unicode's simple case folding, for
// the scripts whose letters code page 437 holds: Latin, Greek, and Cyrillic too).
char32_t FoldCase(char32_t code);

}  // namespace mkv::pc
