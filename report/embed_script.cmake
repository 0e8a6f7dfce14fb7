# Writes a C++ file that holds a script's text as one string, so the report
# carries it inside its single page. Run as
#   cmake -DINPUT=FILE.js -DOUTPUT=FILE.cc -DNAME=function_name -P embed_script.cmake
# The text goes in raw string pieces, which keep every byte as it is.
file(READ "${INPUT}" text)
string(FIND "${text}" ")vxjs\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} holds the closing mark )vxjs\" and cannot be embedded")
endif()
string(LENGTH "${text}" length)
set(out "// Made by report/embed_script.cmake from ${INPUT}; do not edit.\n")
string(APPEND out "#include \"page_scripts.h\"\n\nnamespace report {\n\n")
string(APPEND out "const char* ${NAME}() {\n  return\n")
set(offset 0)
while(offset LESS length)
  string(SUBSTRING "${text}" ${offset} 60000 piece)
  string(APPEND out "R\"vxjs(${piece})vxjs\"\n")
  math(EXPR offset "${offset} + 60000")
endwhile()
string(APPEND out "\"\";\n}\n\n}  // namespace report\n")
file(WRITE "${OUTPUT}.new" "${out}")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
