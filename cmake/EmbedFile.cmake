# Compiles a text file into the program: a generated C++ source defines a function returning the
# file's bytes as they stand, so the text is found from any working directory.
#
# Included, it gives oatvale_embed_file(TARGET INPUT SYMBOL): SYMBOL is the function's qualified
# name (e.g. oatvale::detail::EmbeddedCatalogueJson); editing INPUT regenerates the source on the
# next build. Run as a script it writes that source:
#   cmake -DINPUT=<file> -DOUTPUT=<generated .cpp> -DSYMBOL=<qualified name> -P EmbedFile.cmake
if(CMAKE_SCRIPT_MODE_FILE)
  file(READ "${INPUT}" TEXT)
  string(FIND "${TEXT}" ")oatvale_embed\"" CLASH)
  if(NOT CLASH EQUAL -1)
    message(FATAL_ERROR "${INPUT} contains the raw-string delimiter )oatvale_embed\"")
  endif()
  string(REGEX MATCH "^(.+)::([A-Za-z_][A-Za-z0-9_]*)$" QUALIFIED "${SYMBOL}")
  if(NOT QUALIFIED)
    message(FATAL_ERROR "SYMBOL must be a namespace-qualified function name, not '${SYMBOL}'")
  endif()
  set(SOURCE "// Generated from ${INPUT}; edit that file instead.\n#include <string_view>\n\nnamespace ${CMAKE_MATCH_1} {\nstd::string_view ${CMAKE_MATCH_2}() {\n    static constexpr char kText[] = R\"oatvale_embed(${TEXT})oatvale_embed\";\n    return std::string_view(kText, sizeof kText - 1);\n}\n}  // namespace ${CMAKE_MATCH_1}\n")
  file(WRITE "${OUTPUT}" "${SOURCE}")
  return()
endif()

include_guard(GLOBAL)

function(oatvale_embed_file target input symbol)
  string(REGEX REPLACE "^.*::" "" name "${symbol}")
  set(output ${CMAKE_CURRENT_BINARY_DIR}/generated/${name}.cpp)
  set(script ${CMAKE_CURRENT_FUNCTION_LIST_FILE})
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -DSYMBOL=${symbol} -P ${script}
    DEPENDS ${input} ${script}
    COMMENT "Embedding ${input}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()
