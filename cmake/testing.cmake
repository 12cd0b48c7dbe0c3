# korm_add_test(<name> SOURCES ... LIBS ...): one GoogleTest executable, discovered by CTest.
find_package(GTest REQUIRED)
include(GoogleTest)

# Resource files of real programs live beside the repository, not in it; a
# clone elsewhere finds them in the workplace's shared folder. Tests that need
# them skip when neither exists.
set(KORM_REALWORLD_DIR "${PROJECT_SOURCE_DIR}/../shared/realworld")
if(NOT EXISTS "${KORM_REALWORLD_DIR}" AND EXISTS "/work/shared/realworld")
  set(KORM_REALWORLD_DIR "/work/shared/realworld")
endif()

function(korm_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main korm_warnings)
  target_compile_definitions(${name} PRIVATE
    KORM_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    KORM_BINARY_DIR="${PROJECT_BINARY_DIR}"
    KORM_REALWORLD_DIR="${KORM_REALWORLD_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30)
endfunction()

# korm_add_fuzzer(<name> SOURCES ... LIBS ...): a libFuzzer target, run briefly by CTest.
# Its corpus: what runs found (fuzz-work/<name>, kept in the build tree), the
# seeds made at build time (fuzz-seeds/<name>) and the regression inputs of
# past findings (tests/fuzz/corpus/<name> in the repository).
set(KORM_FUZZ_SEEDS ${PROJECT_BINARY_DIR}/fuzz-seeds)
set(KORM_FUZZ_WORK ${PROJECT_BINARY_DIR}/fuzz-work)
set(KORM_FUZZ_REGRESSIONS ${PROJECT_SOURCE_DIR}/tests/fuzz/corpus)
if(KORM_FUZZ)
  add_custom_target(korm_fuzzers)
endif()

function(korm_add_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT KORM_FUZZ)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzzers)
  add_dependencies(korm_fuzzers ${name})
  add_test(NAME ${name}
    COMMAND ${PROJECT_SOURCE_DIR}/tests/fuzz/run_fuzzer.sh $<TARGET_FILE:${name}> 5
            ${KORM_FUZZ_WORK}/${name} ${KORM_FUZZ_SEEDS}/${name} ${KORM_FUZZ_REGRESSIONS}/${name})
  set_tests_properties(${name} PROPERTIES LABELS fuzz)
endfunction()
