# Turns the font source into the C++ table of glyph rows, at build time:
#   cmake -DFONT=cp437_8x8.font -DOUTPUT=font_table.cpp -P font_table.cmake
# Anything but comments, each glyph's opening line in byte order and its 8 rows of 8 pixels
# stops the build, naming the line.

file(READ "${FONT}" text)
# Only the glyph lines' opening bytes and the rows matter: the characters that CMake's lists
# treat specially become plain ones before the text is split into lines.
foreach(special ";" "\\" "[" "]")
  string(REPLACE "${special}" "_" text "${text}")
endforeach()
string(REPLACE "\n" ";" lines "${text}")

# Four pixels to a hex digit.
set(digit 0)
foreach(pixels
    "...." "...#" "..#." "..##" ".#.." ".#.#" ".##." ".###"
    "#..." "#..#" "#.#." "#.##" "##.." "##.#" "###." "####")
  math(EXPR value "${digit}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${value}" 2 -1 hex)
  set("nibble_${pixels}" "${hex}")
  math(EXPR digit "${digit} + 1")
endforeach()

function(fail number why)
  message(FATAL_ERROR "${FONT}:${number}: ${why}")
endfunction()

set(number 0)
set(glyph 0)
set(rows_left 0)
set(table "")
foreach(line IN LISTS lines)
  math(EXPR number "${number} + 1")
  if(rows_left GREATER 0)
    if(NOT line MATCHES "^[.#][.#][.#][.#][.#][.#][.#][.#]$")
      fail(${number} "a glyph row is 8 pixels, '#' lit and '.' dark")
    endif()
    string(SUBSTRING "${line}" 0 4 high)
    string(SUBSTRING "${line}" 4 4 low)
    string(APPEND table " 0x${nibble_${high}}${nibble_${low}},")
    math(EXPR rows_left "${rows_left} - 1")
    if(rows_left EQUAL 0)
      string(APPEND table "\n")
    endif()
  elseif(line STREQUAL "" OR line STREQUAL "#" OR line MATCHES "^# ")
  elseif(line MATCHES "^([0-9A-F][0-9A-F])( |$)")
    math(EXPR byte "0x${CMAKE_MATCH_1}")
    if(NOT byte EQUAL glyph)
      math(EXPR want "${glyph}" OUTPUT_FORMAT HEXADECIMAL)
      fail(${number} "glyph ${CMAKE_MATCH_1} out of order: the next is ${want}")
    endif()
    string(APPEND table "   ")
    math(EXPR glyph "${glyph} + 1")
    set(rows_left 8)
  else()
    fail(${number} "expected a comment (\"# \"), a glyph's byte in hex, or a row of pixels")
  endif()
endforeach()
if(rows_left GREATER 0 OR NOT glyph EQUAL 256)
  fail(${number} "the font ends after ${glyph} glyphs; it holds all 256, each with 8 rows")
endif()

file(WRITE "${OUTPUT}.new"
  "// Made from src/raster/cp437_8x8.font by font_table.cmake at build time: edit the font.\n"
  "#include \"raster/font.h\"\n\n"
  "namespace mkv::raster {\n\n"
  "const std::array<std::uint8_t, kFontBytes> kFontRows = {\n${table}};\n\n"
  "}  // namespace mkv::raster\n")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
