# System libraries, all from Debian packages installed by scripts/install-deps.
find_package(Threads REQUIRED)
if(EMSCRIPTEN)
  # The browser build (engine/platform/web) has no SDL, SQLite, libcurl or FreeType; the header-only
  # libraries come from the host's Debian packages through a folder of their own (the host's
  # /usr/include as a whole would mix its C library into the browser's).
  set(TIBBLE_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
  file(MAKE_DIRECTORY ${TIBBLE_HOST_HEADERS})
  file(CREATE_LINK /usr/include/nlohmann ${TIBBLE_HOST_HEADERS}/nlohmann SYMBOLIC)
  file(CREATE_LINK /usr/include/stb ${TIBBLE_HOST_HEADERS}/stb SYMBOLIC)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${TIBBLE_HOST_HEADERS})
  # The toolchain's <coroutine> (engine/platform/web/compat); the content readers catch exceptions.
  include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/engine/platform/web/compat)
  add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
  add_link_options(-fexceptions)
  set(TIBBLE_TESTS OFF)
  set(TIBBLE_BENCH OFF)
  # Each library compiles as a few batches of its sources, one translation unit a batch: most of a
  # source's cost is the headers and templates it shares with its neighbours, which a batch pays
  # once. Sources whose file-local names clash with a neighbour's compile alone (engine/platform/web).
  if(NOT DEFINED CMAKE_UNITY_BUILD)
    set(CMAKE_UNITY_BUILD ON)
  endif()
  if(NOT DEFINED CMAKE_UNITY_BUILD_BATCH_SIZE)
    set(CMAKE_UNITY_BUILD_BATCH_SIZE 32)
  endif()
else()
  find_package(SDL2 REQUIRED)
  find_package(SQLite3 REQUIRED)
  find_package(CURL REQUIRED)
  find_package(Freetype REQUIRED)
  find_package(nlohmann_json 3 REQUIRED)
  find_package(zstd REQUIRED)  # the atlas's pixel pack
  find_package(ZLIB REQUIRED)  # the PNG writer
endif()
if(TIBBLE_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(TIBBLE_BENCH)
  find_package(benchmark REQUIRED)
endif()

# stb (single-file libraries: truetype, image, image_write) ships headers under /usr/include/stb.
if(EMSCRIPTEN)
  set(STB_INCLUDE_DIR ${TIBBLE_HOST_HEADERS}/stb)
else()
  find_path(STB_INCLUDE_DIR stb_truetype.h PATH_SUFFIXES stb REQUIRED)
endif()
add_library(stb_headers INTERFACE)
target_include_directories(stb_headers SYSTEM INTERFACE ${STB_INCLUDE_DIR})

# Fonts are taken from Debian's packages at build time; none is committed.
set(TIBBLE_EMOJI_FONT /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf CACHE FILEPATH "Colour emoji font")
set(TIBBLE_TEXT_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf CACHE FILEPATH "Text font")
set(TIBBLE_TEXT_FONT_BOLD /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf CACHE FILEPATH "Bold text font")
foreach(font_var TIBBLE_EMOJI_FONT TIBBLE_TEXT_FONT TIBBLE_TEXT_FONT_BOLD)
  if(NOT EXISTS ${${font_var}})
    message(FATAL_ERROR "${${font_var}} is missing: install the Debian packages fonts-noto-color-emoji and "
                        "fonts-dejavu-core (scripts/install-deps does it).")
  endif()
endforeach()
