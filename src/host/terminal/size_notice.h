#pragma once
// What a terminal too small for the picture is told, fitted to its width.

#include <string>

namespace mkv::host {

// The notice naming both sizes, broken between words into lines of at most `width`
// characters (joined by '\n').
std::string SizeNotice(int columns, int rows, int width);

}  // namespace mkv::host
