# Writes OUTPUT, a C++ file that holds the text of INPUT as NAME, a std::string_view of the
# kit's namespace: run at build time, so the text is read again whenever INPUT changes.
file(READ "${INPUT}" text)
string(FIND "${text}" ")embedded\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} holds the raw string's end mark")
endif()
file(WRITE "${OUTPUT}.new"
  "// Made at build time from ${INPUT}; edit that, not this.\n\n"
  "#include <string_view>\n\nnamespace mkv::kit {\n\n"
  "extern const std::string_view ${NAME};\n"
  "const std::string_view ${NAME} = R\"embedded(${text})embedded\";\n\n"
  "}  // namespace mkv::kit\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
