# One static library per source folder: every .cpp (and .qrc) in the folder
# belongs to it, so adding a unit needs no edit here.
function(k7_library name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  if(_src)
    add_library(${name} STATIC ${_src})
    target_link_libraries(${name} PUBLIC ${A_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${A_DEPS})
  endif()
endfunction()

# One test program per tests/<folder>, labelled with the folder's name.
# Every test gets the database fixture (a template built once per run) and
# runs headless. Tests whose suite is named in K7_SLOW_SUITES (the long
# upgrade and base-schema runs) are labelled `<folder>-slow` (ctest matches
# labels as patterns: `-L db` still picks them, `-L slow` picks only them,
# `-LE slow` leaves them out of a quick run); a plain run has them all.
set(K7_SLOW_SUITES UpgradeRun BaseEsquema CACHE STRING "Test suites labelled slow")
function(k7_test_folder label)
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT _src)
    return()
  endif()
  add_executable(test_${label} ${_src})
  target_link_libraries(test_${label} PRIVATE k7_test_support k7_program_libs GTest::gtest GTest::gmock)
  list(TRANSFORM K7_SLOW_SUITES APPEND ".*" OUTPUT_VARIABLE _slow)
  list(JOIN _slow ":" _slow)
  gtest_discover_tests(test_${label}
    DISCOVERY_MODE PRE_TEST
    TEST_FILTER "-${_slow}"
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES
      LABELS ${label}
      FIXTURES_REQUIRED k7db
      TIMEOUT 600)
  gtest_discover_tests(test_${label}
    DISCOVERY_MODE PRE_TEST
    TEST_FILTER "${_slow}"
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES
      LABELS ${label}-slow
      FIXTURES_REQUIRED k7db
      TIMEOUT 600)
endfunction()
