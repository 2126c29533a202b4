# Shared helpers for declaring sources, tests and fuzz targets.

add_library(parv_warnings INTERFACE)
target_compile_options(parv_warnings INTERFACE -Wall -Wextra -Wshadow -Werror)

# parv_sources(CORE <portable files...> SHELL <Win32 files...>)
# Portable files go into parv_core (both trees); Win32 files into parv_shell (win tree only).
function(parv_sources)
  cmake_parse_arguments(ARG "" "" "CORE;SHELL" ${ARGN})
  if(ARG_CORE)
    target_sources(parv_core PRIVATE ${ARG_CORE})
  endif()
  if(WIN32 AND ARG_SHELL)
    target_sources(parv_shell PRIVATE ${ARG_SHELL})
  endif()
endfunction()

# parv_core_test(<name> <sources...>): a native GoogleTest program over the core.
function(parv_core_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE parv_core GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()

# parv_win_test(<name> [USES_DISPLAY] <sources...>): a GoogleTest program run under Wine by
# CTest. Each test runs in its own process; the prefix and display come from scripts/test.
# USES_DISPLAY: its tests send real input or depend on the foreground window and the Z-order,
# so no two of them (nor an e2e scenario) run at the same time.
function(parv_win_test name)
  cmake_parse_arguments(ARG "USES_DISPLAY" "" "" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE parv_shell GTest::gtest_main GTest::gmock)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests-bin)
  set(properties TIMEOUT 120)
  if(ARG_USES_DISPLAY)
    list(APPEND properties RESOURCE_LOCK display)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
                       WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests-bin PROPERTIES ${properties})
endfunction()

# parv_e2e_test(<name> <script> [args...]): a bash scenario that drives the real programs
# on the test display. It finds the programs through PARV_BIN.
function(parv_e2e_test name script)
  add_test(NAME ${name} COMMAND bash ${script} ${ARGN})
  # Scenarios share one display and real pointer input: never two at once.
  set_tests_properties(${name} PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE
    ENVIRONMENT "PARV_BIN=${CMAKE_BINARY_DIR}/bin;PARV_TESTS_BIN=${CMAKE_BINARY_DIR}/tests-bin;PARV_SOURCE=${CMAKE_SOURCE_DIR}")
endfunction()

# Adds every subfolder that has its own CMakeLists.txt, so each subsystem keeps its files to itself.
function(parv_add_subdirectories)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

include(GoogleTest)
