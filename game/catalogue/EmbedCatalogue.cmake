# Turns catalogue.json into a C++ source holding its text. Run as a script:
#   cmake -DINPUT=<catalogue.json> -DOUTPUT=<generated .cpp> -P EmbedCatalogue.cmake
file(READ "${INPUT}" CATALOGUE_TEXT)
string(FIND "${CATALOGUE_TEXT}" ")oatvale_catalogue\"" CLASH)
if(NOT CLASH EQUAL -1)
  message(FATAL_ERROR "${INPUT} contains the raw-string delimiter )oatvale_catalogue\"")
endif()
set(SOURCE "// Generated from ${INPUT}; edit that file instead.\n#include <string_view>\n\nnamespace oatvale::detail {\nstd::string_view EmbeddedCatalogueJson() {\n    static constexpr char kText[] = R\"oatvale_catalogue(${CATALOGUE_TEXT})oatvale_catalogue\";\n    return std::string_view(kText, sizeof kText - 1);\n}\n}  // namespace oatvale::detail\n")
file(WRITE "${OUTPUT}" "${SOURCE}")
