# A module is one folder of sources built into one static library. Sources are globbed so that
# adding a class means adding its .h/.cpp pair and nothing else.
function(fidgo_module name)
  cmake_parse_arguments(M "" "" "DIRS;DEPS" ${ARGN})
  set(srcs)
  foreach(dir ${M_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(APPEND srcs ${found})
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${M_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
endfunction()

# One test executable per module folder under tests/, linked with the shared test support.
function(fidgo_tests name)
  cmake_parse_arguments(T "" "" "DIRS;DEPS" ${ARGN})
  set(srcs)
  foreach(dir ${T_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(APPEND srcs ${found})
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE fidgo_test_support ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES
    # Whatever a test leaves in the XDG state folder stays in the build tree.
    ENVIRONMENT "FIDGO_DATA_DIR=${PROJECT_SOURCE_DIR}/data;SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen;XDG_STATE_HOME=${PROJECT_BINARY_DIR}/test-state"
    TIMEOUT 900)
endfunction()
