# Compile options shared by every target of the project: tibble_add_options(target).
function(tibble_add_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wno-missing-field-initializers)
  if(TIBBLE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(TIBBLE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Multi-versioned functions are picked by resolvers that run while the program is being loaded,
# before the ThreadSanitizer runtime is ready, and crash it: that build does without them.
if(TIBBLE_SANITIZE_THREAD)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_compile_definitions(TIBBLE_NO_MULTIVERSIONING)
  add_link_options(-fsanitize=thread)
endif()
