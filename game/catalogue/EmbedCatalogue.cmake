# Turns catalogue.json into a C++ source holding its text. Run as a script:
#   cmake -DINPUT=<catalogue.json> -DOUTPUT=<generated .cpp> -P EmbedCatalogue.cmake
file(READ "${INPUT}" CATALOGUE_TEXT)
string(FIND "${CATALOGUE_TEXT}" ")catalogue_json\"" CLASH)
if(NOT CLASH EQUAL -1)
  message(FATAL_ERROR "${INPUT} contains the raw-string delimiter )catalogue_json\"")
endif()
set(SOURCE "// Generated from ${INPUT}; edit that file instead.\n#include <string_view>\n\nnamespace oatvale::detail {\nstd::string_view EmbeddedCatalogueJson() {\n    static constexpr char kText[] = R\"catalogue_json(${CATALOGUE_TEXT})catalogue_json\";\n    return std::string_view(kText, sizeof kText - 1);\n}\n}  // namespace oatvale::detail\n")
file(WRITE "${OUTPUT}" "${SOURCE}")
