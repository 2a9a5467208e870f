# Shared build settings and helpers for every folder of the project.

add_library(tarvane_warnings INTERFACE)
target_compile_options(tarvane_warnings INTERFACE -Wall -Wextra)
# GCC 12 reports -Wrestrict inside libstdc++'s own string code (char_traits.h) when it inlines string
# concatenation at -O3 (GCC bug 105329): a warning about the library, not about our code, which
# would fail a Release build with -Werror. Later versions no longer report it.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(tarvane_warnings INTERFACE $<$<CONFIG:Release>:-Wno-restrict>)
endif()
if(TARVANE_WERROR)
  target_compile_options(tarvane_warnings INTERFACE -Werror)
endif()

# A double converted to an integer that cannot hold it (a count of 1e20, a NaN) is undefined
# behaviour that the processor turns silently into INT_MIN: the check of it, float-cast-overflow,
# is named beside the undefined-behaviour set, which leaves it out under GCC (clang's holds it).
# Under GCC it also needs its own name to stop the run rather than go on after its report.
if(TARVANE_FUZZ)
  # The libraries get coverage instrumentation so that the fuzzers see inside them. Undefined
  # behaviour stops the run as an overflow does: a report the run goes on after is lost among the
  # inputs, and the input that caused it is never kept.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined,float-cast-overflow -fno-omit-frame-pointer
                      -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()

if(TARVANE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()

# tarvane_no_undefined(<target>): a shared library or module whose every symbol must resolve when it
# is linked (a missing one would show only when a program loads it). Not under clang's sanitizers:
# clang links their runtime into executables only, and the library's references to it are resolved
# by the program that loads it. GCC links the runtime as a shared library: its sanitized builds,
# CI's among them, keep the check.
function(tarvane_no_undefined name)
  if(NOT (CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND (TARVANE_SANITIZE OR TARVANE_FUZZ)))
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()

# LLVM's linker links the sanitized test programs in about half the time of the default one, which
# is most of a clean build's link time; the default linker serves where it is not installed.
find_program(TARVANE_LLD_PROGRAM ld.lld)
if(TARVANE_LLD_PROGRAM)
  add_link_options(-fuse-ld=lld)
endif()

# Test and benchmark sources are checked by the address sanitizer only: the undefined-behaviour checks
# double the compile time of their inline-heavy code, while the libraries they call keep both sanitizers.
# They are also compiled without optimisation there (a third less compile time): the computations they
# check run in the libraries, which keep the build type's optimisation. A test whose own sources compute
# heavily passes OPTIMIZED to keep it.
function(tarvane_light_sanitizing name)
  cmake_parse_arguments(ARG "OPTIMIZED" "" "" ${ARGN})
  if(TARVANE_SANITIZE)
    target_compile_options(${name} PRIVATE -fno-sanitize=undefined,float-cast-overflow)
    if(NOT ARG_OPTIMIZED)
      target_compile_options(${name} PRIVATE -O0)
    endif()
  endif()
endfunction()

# tarvane_library(<name> SOURCES ... [DEPS ...])
# A static library for one folder; its headers are included as "folder/Header.h" from the repository root.
function(tarvane_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE tarvane_warnings)
endfunction()

# A test program's sources are compiled eight to a unit: most of a test file's compile time is the
# parsing of GoogleTest, Qt and the standard library, which a unit then does once for eight files
# (a third of the CPU time of compiling them one by one).
option(TARVANE_UNITY_TESTS "Compile each test program's sources together, eight to a unit" ON)
# In a unit, the files of a test program share one anonymous namespace and one set of using-directives:
# a helper several files need lives in the folder's test-support header, a file's own helpers need names
# no neighbour uses, a fixture stays in the anonymous namespace with the tests that use it, and a file
# that opens a namespace with a using-directive does so inside a namespace of its own. A file that
# cannot do so yet is listed here (path from the repository root) and stays a unit of its own.
set(TARVANE_UNITY_OWN_UNIT)

# The environment of a window test that opens its windows on a small screen (800×600) and on a
# large one (1280×1000) beside it: ENV "${TARVANE_TEST_SCREENS}" of tarvane_test.
set(TARVANE_TEST_SCREENS "QT_QPA_PLATFORM=offscreen:configfile=${PROJECT_SOURCE_DIR}/platform/qt/tests/screens.json")

# Every test program starts with a home folder of its own: HOME and the XDG folders name a new
# temporary folder, removed when it ends. No test, nor Qt under it (its file boxes keep a history in
# ~/.config), writes in the user's home.
add_library(tarvane_test_home OBJECT ${PROJECT_SOURCE_DIR}/platform/core/tests/home/TestHome.cpp)
target_link_libraries(tarvane_test_home PRIVATE tarvane_warnings)

# tarvane_test(<name> SOURCES ... [DEPS ...] [ENV ...] [LABELS ...] [XVFB] [OPTIMIZED] [SHARDS <n>])
# One GoogleTest executable registered as one CTest test. Tests run from the executable folder
# with the offscreen Qt platform; XVFB runs them under xvfb-run for OpenGL or VTK rendering.
# OPTIMIZED keeps the build type's optimisation for the test's own sources in sanitized builds.
# SHARDS <n> registers the executable as n CTest tests <name>.1 … <name>.n, each running every n-th
# test (GoogleTest's sharding), so that a long program runs on several cores and each part keeps
# within the time limit in sanitized builds.
function(tarvane_test name)
  cmake_parse_arguments(ARG "XVFB;OPTIMIZED" "SHARDS" "SOURCES;DEPS;ENV;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(TARVANE_UNITY_TESTS)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    foreach(source IN LISTS ARG_SOURCES)
      get_filename_component(absolute ${source} ABSOLUTE)
      file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${absolute})
      if(relative IN_LIST TARVANE_UNITY_OWN_UNIT)
        set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main tarvane_warnings
                        tarvane_test_home)
  if(ARG_OPTIMIZED)
    tarvane_light_sanitizing(${name} OPTIMIZED)
  else()
    tarvane_light_sanitizing(${name})
  endif()
  if(ARG_SHARDS)
    set(parts)
    foreach(index RANGE 1 ${ARG_SHARDS})
      list(APPEND parts ${name}.${index})
    endforeach()
  else()
    set(parts ${name})
  endif()
  set(index 0)
  foreach(part IN LISTS parts)
    if(ARG_XVFB)
      # -noreset: by default Xvfb resets whenever its last client disconnects and refuses connections
      # while it does, so a test that closes its connection and opens another (a VTK window after the
      # one before it) failed now and then, the more often the busier the machine.
      add_test(NAME ${part} COMMAND xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" $<TARGET_FILE:${name}>
               WORKING_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
      # Two xvfb-run -a started at once can race for the same display number: one display test at a time.
      set_tests_properties(${part} PROPERTIES RESOURCE_LOCK xvfb)
    else()
      add_test(NAME ${part} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
    endif()
    set(environment "QT_QPA_PLATFORM=offscreen;TARVANE_SOURCE_DIR=${PROJECT_SOURCE_DIR};${ARG_ENV}")
    if(ARG_SHARDS)
      list(APPEND environment "GTEST_TOTAL_SHARDS=${ARG_SHARDS}" "GTEST_SHARD_INDEX=${index}")
    endif()
    set_tests_properties(${part} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 600)
    if(ARG_LABELS)
      set_tests_properties(${part} PROPERTIES LABELS "${ARG_LABELS}")
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
endfunction()

# tarvane_benchmark(<name> SOURCES ... [DEPS ...]): a Google Benchmark executable (not a test).
function(tarvane_benchmark name)
  if(NOT TARVANE_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main tarvane_warnings)
  tarvane_light_sanitizing(${name})
  # Listed in benchmark-programs.txt of the build folder, which scripts/bench-once runs.
  set_property(GLOBAL APPEND PROPERTY TARVANE_BENCHMARK_PROGRAMS ${name})
endfunction()

# tarvane_fuzzer(<name> SOURCES ... [DEPS ...]): a libFuzzer target, built only with TARVANE_FUZZ and clang.
function(tarvane_fuzzer name)
  if(NOT TARVANE_FUZZ OR NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
endfunction()
