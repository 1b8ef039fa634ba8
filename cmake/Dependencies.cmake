# Every dependency is a Debian package; nothing is fetched at build time.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
# Bullet's own CMake config is broken on Debian; pkg-config gives the single-precision build.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
# Desktop notifications through the session's freedesktop notification service.
pkg_check_modules(LIBNOTIFY REQUIRED IMPORTED_TARGET libnotify)

find_package(nlohmann_json 3.10 REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(glm REQUIRED)
find_package(CLI11 REQUIRED)
find_package(OpenGL REQUIRED)

# Recast/Detour ship no CMake config: wrap the libraries in imported targets.
find_path(RECAST_INCLUDE_DIR recastnavigation/Recast.h REQUIRED)
foreach(lib Recast Detour DetourCrowd)
  find_library(${lib}_LIBRARY ${lib} REQUIRED)
  add_library(recast::${lib} UNKNOWN IMPORTED)
  set_target_properties(recast::${lib} PROPERTIES
    IMPORTED_LOCATION "${${lib}_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${RECAST_INCLUDE_DIR}/recastnavigation")
endforeach()

if(FIDGO_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(FIDGO_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
