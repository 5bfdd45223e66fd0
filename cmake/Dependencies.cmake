# System libraries, all from Debian packages installed by scripts/install-deps.
find_package(Threads REQUIRED)
find_package(SDL2 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(Freetype REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(zstd REQUIRED)  # the atlas's pixel pack
if(TIBBLE_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(TIBBLE_BENCH)
  find_package(benchmark REQUIRED)
endif()

# stb (single-file libraries: truetype, image, image_write) ships headers under /usr/include/stb.
find_path(STB_INCLUDE_DIR stb_truetype.h PATH_SUFFIXES stb REQUIRED)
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
