#pragma once
// Positions the drawing computes from real numbers: rounded to the nearest integer, a half
// going to the even one.

#include <cstddef>
#include <cstdint>

namespace mkv::screen {

int RoundHalfEven(double value);

// The column a caption of this length starts in, centred on the 80 columns. Captions too long
// for that start in column 1 (and wrap by the printing rules).
int CentreColumn(std::size_t length);

// The scroll marker's row in column 75: row 23 for a text of fewer than 20 lines, else 22 to 37
// as the first line moves through the text.
int MarkerRow(std::int32_t topLine, std::int32_t lineCount);

}  // namespace mkv::screen
