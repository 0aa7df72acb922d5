# Writes OUT: a C++ source holding every string table of res/strings/*.tsv verbatim, one raw
# string literal a file, for the loader to parse at first use. Run at build time.
file(GLOB _tables ${STRINGS_DIR}/*.tsv)
list(SORT _tables)
set(_body "// Generated from res/strings/*.tsv at build time; do not edit.\n")
string(APPEND _body "extern const char* const g_tremorStringTables[];\n")
string(APPEND _body "const char* const g_tremorStringTables[] = {\n")
foreach(_t IN LISTS _tables)
  file(READ ${_t} _text)
  string(APPEND _body "R\"tremorstrings(${_text})tremorstrings\",\n")
endforeach()
string(APPEND _body "nullptr };\n")
file(WRITE ${OUT}.tmp "${_body}")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
