# Builds for finding memory and undefined-behaviour faults (tools/sanitize.sh) and the fuzz
# targets (tools/fuzz.sh): separate build directories, compiled with clang.
option(FIDGO_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(FIDGO_FUZZ "Build the libFuzzer targets of tests/fuzz (clang only)" OFF)

if(FIDGO_SANITIZE OR FIDGO_FUZZ)
  # Preloaded by tools/sanitize-env.sh; built before the sanitizer flags apply to what follows.
  add_library(fidgo_keep_libraries_loaded SHARED ${PROJECT_SOURCE_DIR}/tests/sanitize/KeepLibrariesLoaded.c)
  set(sanitizers address,undefined)
  add_compile_options(-fsanitize=${sanitizers} -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=${sanitizers})
endif()

if(FIDGO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "FIDGO_FUZZ needs clang's libFuzzer: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Coverage for the fuzzer in every library; only the fuzz targets link its main.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
