# orvanto_add_library(<name> SOURCES ... [INCLUDES dir ...] [DEPS ...] [PRIVATE_DEPS ...])
# A static library of one subsystem folder. Its headers are reached through its own folder (or the
# sub-folders named in INCLUDES) and nothing else: "#include "Name.h"".
function(orvanto_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;INCLUDES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  if(ARG_INCLUDES)
    list(TRANSFORM ARG_INCLUDES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    target_include_directories(${name} PUBLIC ${ARG_INCLUDES})
  else()
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
  if(ARG_PRIVATE_DEPS)
    target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_DEPS})
  endif()
endfunction()

# orvanto_add_test(<name> SOURCES ... [DEPS ...])
# A Qt Test executable registered with CTest, run offscreen in the C locale.
function(orvanto_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_DEPS})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  orvanto_register_test(${name} ${name})
endfunction()

# orvanto_register_test(<name> <executable target> [argument ...])
# A run of a test executable under CTest, offscreen in the C locale; a test program may be run
# twice under different names (and environments). Its first label is its folder under tests/
# (platform, pdf, app, windows, mainwindow, export): `ctest -L pdf` runs the PDF writer's tests.
function(orvanto_register_test name target)
  add_test(NAME ${name} COMMAND ${target} ${ARGN})
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" folder "${folder}")
  set_property(TEST ${name} APPEND PROPERTY LABELS ${folder})
  # Each test gets a home folder of its own, so tests running side by side never share
  # preference, data or runtime files (and never touch the user's).
  set(home ${CMAKE_BINARY_DIR}/test-homes/${name})
  file(MAKE_DIRECTORY ${home} ${home}/runtime)
  file(CHMOD ${home}/runtime PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C;ORVANTO_TEST_DATA=${CMAKE_SOURCE_DIR}/tests/data;HOME=${home};XDG_CONFIG_HOME=${home}/.config;XDG_DATA_HOME=${home}/.local/share;XDG_CACHE_HOME=${home}/.cache;XDG_RUNTIME_DIR=${home}/runtime"
    TIMEOUT 300)
endfunction()

# orvanto_label_tests(<label> <test> ...)
# One more label on tests of the current folder (CMake sets a test's properties only in the
# folder that adds it). The labels beside the folder's:
#   slow      a second or more in the plain build, many seconds under the sanitizers;
#             `ctest -LE slow` is the quick loop, scripts/test runs every test.
#   external  runs programs from outside the build (PDF readers, Ghostscript, a print scheduler,
#             the MIME database tools); it skips what is not installed.
function(orvanto_label_tests label)
  set_property(TEST ${ARGN} APPEND PROPERTY LABELS ${label})
endfunction()

# orvanto_folder_tests(<prefix> [DEPS ...])
# One test executable per tst_*.cpp of the current tests folder, named <prefix>_<file>.
function(orvanto_folder_tests prefix)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  foreach(t IN LISTS tests)
    get_filename_component(n ${t} NAME_WE)
    string(REGEX REPLACE "^tst_" "" n ${n})
    orvanto_add_test(${prefix}_${n} SOURCES ${t} DEPS ${ARG_DEPS})
  endforeach()
endfunction()

# orvanto_add_fuzzer(<name> SOURCES ... [DEPS ...] SEEDS folder)
# A libFuzzer target of a reader of outside data, run by scripts/fuzz; its seeds are the files of
# SEEDS (a folder under tests/data). With -DORVANTO_FUZZ=ON (clang) it is built with
# AddressSanitizer and UndefinedBehaviorSanitizer, both stopping on their first finding, as the
# whole fuzz tree is. In every other build the same target is a test, <folder>_<name>, that runs
# it once on the empty input and on each seed through tests/support/FuzzReplay.cpp.
function(orvanto_add_fuzzer name)
  cmake_parse_arguments(ARG "" "SEEDS" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_SEEDS OR NOT IS_DIRECTORY ${CMAKE_SOURCE_DIR}/tests/data/${ARG_SEEDS})
    message(FATAL_ERROR "fuzz target ${name}: SEEDS must name its folder under tests/data")
  endif()
  if(NOT ORVANTO_FUZZ)
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" "_" folder "${folder}")
    add_executable(${name} ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/tests/support/FuzzReplay.cpp)
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE Qt6::Core ${ARG_DEPS})
    orvanto_register_test(${folder}_${name} ${name} ${CMAKE_SOURCE_DIR}/tests/data/${ARG_SEEDS})
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all)
  target_link_libraries(${name} PRIVATE Qt6::Core ${ARG_DEPS})
endfunction()
