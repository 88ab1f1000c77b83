# Project-wide compiler settings and helpers for tests and benchmarks.

add_compile_options(-Wall -Wextra -Wno-multichar)
# g++ 12's optimiser reports impossible sizes inside libstdc++'s own string and
# vector copies (GCC bugs 105329 and 105651); they are fixed in g++ 13.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict -Wno-array-bounds)
endif()
# Four-character codes ('PICT') are the design's constants; g++ packs them in Mac order.
add_compile_options(-Wno-trigraphs)
# C++20 has no trigraphs; g++ would still warn on the unknown type code '????'.

if(GRIX_SANITIZE OR GRIX_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(GRIX_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "GRIX_FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
  # Coverage for libFuzzer in every library; the fuzz targets add its main.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Every target sees the tree from its root: #include "toolbox/memory/MacMemory.h".
include_directories(${CMAKE_SOURCE_DIR})

# grix_add_test(NAME SOURCES file... LIBS lib...)
# One GoogleTest executable, its cases registered with CTest.
function(grix_add_test name)
  if(NOT GRIX_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} grix_test_main GTest::gmock)
  # GoogleTest and common standard headers, parsed once for all test programs (testing/CMakeLists.txt).
  target_precompile_headers(${name} REUSE_FROM grix_test_main)
  # Listing the tests of a sanitizer build takes seconds on a loaded machine. The sanitizers'
  # settings come from the test main (a list here would split into two properties).
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "GRIX_CORPUS=${GRIX_CORPUS_DIR}")
endfunction()

# grix_add_benchmark(NAME SOURCES file... LIBS lib...)
function(grix_add_benchmark name)
  if(NOT GRIX_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark_main)
endfunction()

# grix_add_fuzzer(NAME SOURCES file... LIBS lib... SEEDS path... [REPLAY_LIST file])
# A target that defines LLVMFuzzerTestOneInput. With GRIX_FUZZ it is a libFuzzer
# binary, and NAME.seeds beside it lists its seeds for tools/fuzz; otherwise
# it is linked with a replay main and registered as a test that runs every
# seed (files or folders; a missing folder of the corpus is skipped outside
# CI, any other missing seed fails), so the target builds and runs in every CI.
# With REPLAY_LIST the test replays the corpus files the list names (made by
# tools/fuzz-select, they reach what the whole folders reach) in place of the
# corpus folders among SEEDS; a fuzz build still starts from the whole folders.
function(grix_add_fuzzer name)
  cmake_parse_arguments(ARG "" "REPLAY_LIST" "SOURCES;LIBS;SEEDS" ${ARGN})
  if(ARG_REPLAY_LIST AND NOT GRIX_FUZZ)
    # What the replay test runs: the seeds that lie outside the corpus, and the list.
    set(replayed)
    foreach(seed ${ARG_SEEDS})
      string(FIND "${seed}" "${GRIX_CORPUS_DIR}/" at)
      if(NOT at EQUAL 0)
        list(APPEND replayed ${seed})
      endif()
    endforeach()
    set(ARG_SEEDS ${replayed} --list=${ARG_REPLAY_LIST})
  endif()
  if(GRIX_FUZZ)
    add_executable(${name} ${ARG_SOURCES})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    list(JOIN ARG_SEEDS "\n" seeds)
    file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${name}.seeds CONTENT "${seeds}\n")
  elseif(GRIX_TESTS)
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE grix_fuzz_replay_main)
    add_test(NAME ${name}.ReplaysSeeds COMMAND ${name} ${ARG_SEEDS})
    set_tests_properties(${name}.ReplaysSeeds PROPERTIES LABELS fuzz-replay
      ENVIRONMENT "ASAN_OPTIONS=allocator_may_return_null=1:detect_leaks=1")
  else()
    return()
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
endfunction()

# grix_add_resources(TARGET name OUTPUT file.rsrc SOURCES a.r b.r)
# Compiles resource sources (resources/README.md) into a data-fork resource
# file with grixrez; rebuilt when a source or a file it includes changes.
function(grix_add_resources)
  cmake_parse_arguments(ARG "" "TARGET;OUTPUT" "SOURCES" ${ARGN})
  set(sources)
  foreach(source ${ARG_SOURCES})
    get_filename_component(absolute ${source} ABSOLUTE)
    list(APPEND sources ${absolute})
  endforeach()
  get_filename_component(folder ${ARG_OUTPUT} DIRECTORY)
  # The dependency file stays in the build tree, out of the application folder and bundles.
  set(depfile ${CMAKE_CURRENT_BINARY_DIR}/${ARG_TARGET}.d)
  add_custom_command(OUTPUT ${ARG_OUTPUT}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:grixrez> -o ${ARG_OUTPUT} -d ${depfile} ${sources}
    DEPENDS grixrez ${sources}
    DEPFILE ${depfile}
    COMMENT "Compiling resources into ${ARG_OUTPUT}"
    VERBATIM)
  add_custom_target(${ARG_TARGET} ALL DEPENDS ${ARG_OUTPUT})
endfunction()

include(GrixPlugin)
