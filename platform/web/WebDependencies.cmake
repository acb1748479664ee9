# Libraries of the browser build. The header-only ones are Debian's, reached through a folder of
# links (the whole of /usr/include would bring the host's C library headers in); the compiled ones
# were built to WebAssembly by scripts/build-web.sh into OATVALE_WEB_PREFIX.
set(OATVALE_WEB_PREFIX "" CACHE PATH "Where scripts/build-web.sh installed the WebAssembly libraries")
if(NOT EXISTS "${OATVALE_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "OATVALE_WEB_PREFIX (${OATVALE_WEB_PREFIX}) holds no libSDL2.a; run scripts/build-web.sh")
endif()

set(OATVALE_WEB_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${OATVALE_WEB_HEADERS})
foreach(dir glm nlohmann fmt stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing; run scripts/install-deps.sh")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${OATVALE_WEB_HEADERS}/${dir} SYMBOLIC)
endforeach()

add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm INTERFACE ${OATVALE_WEB_HEADERS})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${OATVALE_WEB_HEADERS})
add_library(fmt::fmt INTERFACE IMPORTED)
target_include_directories(fmt::fmt INTERFACE ${OATVALE_WEB_HEADERS})
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)

# Recast and Detour are one library here; the engine's find_* calls take these as found.
set(RECAST_INCLUDE_DIR ${OATVALE_WEB_PREFIX}/include CACHE PATH "" FORCE)
set(RECAST_LIBRARY ${OATVALE_WEB_PREFIX}/lib/librecast.a CACHE FILEPATH "" FORCE)
set(DETOUR_LIBRARY ${OATVALE_WEB_PREFIX}/lib/librecast.a CACHE FILEPATH "" FORCE)
set(DETOUR_CROWD_LIBRARY ${OATVALE_WEB_PREFIX}/lib/librecast.a CACHE FILEPATH "" FORCE)

# The game throws and catches; emcc's default would abort on the first throw.
add_compile_options(-fexceptions -sUSE_SDL=0)
add_link_options(-fexceptions)

# Standard headers Debian's emscripten lacks (see the files).
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/platform/web/compat)
