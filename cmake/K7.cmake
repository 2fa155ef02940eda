# Unity builds: the sources of each library and test program are compiled in
# batches of K7_UNITY_BATCH files, one compiler run per batch, so the Qt and
# test headers are read once per batch instead of once per file (most of a
# file's compile time). Files of one batch share one anonymous namespace: a
# file whose file-local helper has the name of another file's helper in the
# same folder is named in APART and compiled on its own; so is a file given
# definitions or options of its own (a batch gets only its target's flags).
# K7_UNITY=OFF compiles every file on its own (to check that a file includes
# what it uses).
# The batch files are written here rather than by CMake's UNITY_BUILD, whose
# batches name every source by its absolute path: these name them relative to
# the build folder, so that the compiler cache serves other checkouts too.
option(K7_UNITY "Compile libraries and test programs in batches of sources" ON)
set(K7_UNITY_BATCH 8 CACHE STRING "Sources per unity batch")
function(k7_unity target)
  cmake_parse_arguments(A "" "" "APART" ${ARGN})
  if(NOT K7_UNITY)
    return()
  endif()
  get_target_property(_sources ${target} SOURCES)
  list(FILTER _sources INCLUDE REGEX "\\.cpp$")
  list(SORT _sources)
  list(TRANSFORM A_APART PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  # Batches of consecutive files; a file compiled apart ends the batch before
  # it, so the objects keep the order of the files.
  set(_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_unity)
  set(_batches)
  set(_firsts)
  set(_batched)
  set(_text)
  set(_n 0)
  list(APPEND _sources K7_FIM)
  foreach(_f IN LISTS _sources)
    if(_f STREQUAL "K7_FIM" OR _f IN_LIST A_APART)
      set(_flush TRUE)
    else()
      if(_n EQUAL 0)
        list(APPEND _firsts ${_f})
      endif()
      list(APPEND _batched ${_f})
      file(RELATIVE_PATH _rel ${_dir} ${_f})
      string(APPEND _text "#include \"${_rel}\"\n")
      math(EXPR _n "${_n} + 1")
      set(_flush FALSE)
      if(_n EQUAL K7_UNITY_BATCH)
        set(_flush TRUE)
      endif()
    endif()
    if(_flush AND _n GREATER 0)
      list(LENGTH _batches _i)
      file(CONFIGURE OUTPUT ${_dir}/unity_${_i}.cpp CONTENT "${_text}")
      list(APPEND _batches ${_dir}/unity_${_i}.cpp)
      set(_text)
      set(_n 0)
    endif()
  endforeach()
  if(NOT _batches)
    return()
  endif()
  set_source_files_properties(${_batched} PROPERTIES HEADER_FILE_ONLY ON)
  # Each batch takes the place of its first file, so the objects are linked
  # (and their tests registered and run) in the order of the files as before.
  get_target_property(_all ${target} SOURCES)
  set(_ordered)
  foreach(_f IN LISTS _all)
    list(FIND _firsts ${_f} _i)
    if(_i GREATER_EQUAL 0)
      list(GET _batches ${_i} _b)
      list(APPEND _ordered ${_b})
    endif()
    list(APPEND _ordered ${_f})
  endforeach()
  set_property(TARGET ${target} PROPERTY SOURCES ${_ordered})
endfunction()

# One static library per source folder: every .cpp (and .qrc) in the folder
# belongs to it, so adding a unit needs no edit here (APART: see k7_unity).
function(k7_library name)
  cmake_parse_arguments(A "" "" "DEPS;APART" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  if(_src)
    add_library(${name} STATIC ${_src})
    target_link_libraries(${name} PUBLIC ${A_DEPS})
    k7_unity(${name} APART ${A_APART})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${A_DEPS})
  endif()
endfunction()

# One test program per tests/<folder>, labelled with the folder's name.
# CTest runs each program whole, split into a few shards (gtest's own
# GTEST_TOTAL_SHARDS/GTEST_SHARD_INDEX, about one shard per
# K7_TESTS_PER_SHARD tests) so the process, the application and the shared
# database are paid once per shard and not once per test, while several cores
# stay busy. Every shard gets the database fixture (a template built once per
# run) and runs headless; a failing shard prints gtest's list of failed tests.
# Tests whose suite is named in K7_SLOW_SUITES (the long upgrade and
# base-schema runs) run apart, labelled `<folder>-slow` (ctest matches labels
# as patterns: `-L db` still picks them, `-L slow` picks only them, `-LE slow`
# leaves them out of a quick run); a plain run has them all.
set(K7_SLOW_SUITES UpgradeRun BaseEsquema CACHE STRING "Test suites labelled slow")
set(K7_TESTS_PER_SHARD 40 CACHE STRING "About how many tests one CTest shard of a test program runs")
function(k7_test_folder label)
  cmake_parse_arguments(A "" "" "APART" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT _src)
    return()
  endif()
  add_executable(test_${label} ${_src})
  target_link_libraries(test_${label} PRIVATE k7_test_support k7_program_libs GTest::gtest GTest::gmock)
  k7_unity(test_${label} APART ${A_APART})
  if(K7_UNITY)
    # A fixture in a file's anonymous namespace used by a test outside it: gcc
    # warns about it in every file but the one it compiles, which in a batch is
    # every test file.
    target_compile_options(test_${label} PRIVATE -Wno-subobject-linkage)
  endif()

  # The shard count follows the number of tests in the sources (re-counted on
  # each configure; a stale count only changes how the work is split).
  set(_count 0)
  set(_has_slow FALSE)
  file(GLOB _all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(_f IN LISTS _all)
    file(STRINGS ${_f} _tests REGEX "^[ \t]*(TEST|TEST_F|TEST_P|TYPED_TEST)\\(")
    list(LENGTH _tests _n)
    math(EXPR _count "${_count} + ${_n}")
    foreach(_suite IN LISTS K7_SLOW_SUITES)
      file(STRINGS ${_f} _hit REGEX "\\(${_suite}[,)]|INSTANTIATE_TEST_SUITE_P\\([A-Za-z0-9_]+, *${_suite}")
      if(_hit)
        set(_has_slow TRUE)
      endif()
    endforeach()
  endforeach()
  math(EXPR _shards "(${_count} + ${K7_TESTS_PER_SHARD} - 1) / ${K7_TESTS_PER_SHARD}")
  if(_shards LESS 1)
    set(_shards 1)
  endif()

  list(TRANSFORM K7_SLOW_SUITES APPEND ".*" OUTPUT_VARIABLE _slow)
  list(JOIN _slow ":" _slow)
  math(EXPR _last "${_shards} - 1")
  foreach(_i RANGE ${_last})
    math(EXPR _n "${_i} + 1")
    set(_name test_${label})
    if(_shards GREATER 1)
      set(_name test_${label}.${_n}of${_shards})
    endif()
    add_test(NAME ${_name} COMMAND test_${label} "--gtest_filter=-${_slow}"
             WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${_name} PROPERTIES
      LABELS ${label}
      FIXTURES_REQUIRED k7db
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${_shards};GTEST_SHARD_INDEX=${_i}"
      TIMEOUT 1800)
  endforeach()
  if(_has_slow)
    add_test(NAME test_${label}.slow COMMAND test_${label} "--gtest_filter=${_slow}"
             WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(test_${label}.slow PROPERTIES
      LABELS ${label}-slow
      FIXTURES_REQUIRED k7db
      TIMEOUT 1800)
  endif()
endfunction()

# -Werror on every source of the project's own (and on the unity batches,
# which include nothing else), in every target under `dir`. Sources are marked
# one by one rather than the targets, so the code AUTOMOC and AUTORCC add to a
# target at generation time keeps its warnings as warnings; Qt's, gtest's and
# the client library's headers are system headers and warn about nothing.
function(k7_avisos_sao_erros dir)
  get_property(_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(_t IN LISTS _targets)
    get_target_property(_type ${_t} TYPE)
    if(_type STREQUAL "INTERFACE_LIBRARY")
      continue()
    endif()
    get_target_property(_sources ${_t} SOURCES)
    get_target_property(_src_dir ${_t} SOURCE_DIR)
    get_target_property(_bin_dir ${_t} BINARY_DIR)
    foreach(_f IN LISTS _sources)
      if(NOT _f MATCHES "\\.(c|cpp)$")
        continue()
      endif()
      if(NOT IS_ABSOLUTE ${_f})
        set(_f ${_src_dir}/${_f})
      endif()
      cmake_path(IS_PREFIX CMAKE_BINARY_DIR ${_f} NORMALIZE _gerado)
      cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${_f} NORMALIZE _nosso)
      cmake_path(IS_PREFIX _bin_dir ${_f} NORMALIZE _no_bin)
      set(_lote FALSE)
      if(_no_bin AND _f MATCHES "/${_t}_unity/unity_[0-9]+\\.cpp$")
        set(_lote TRUE)
      endif()
      if((_nosso AND NOT _gerado) OR _lote)
        get_property(_opcoes SOURCE ${_f} TARGET_DIRECTORY ${_t} PROPERTY COMPILE_OPTIONS)
        if(NOT "-Werror" IN_LIST _opcoes)
          set_property(SOURCE ${_f} TARGET_DIRECTORY ${_t} APPEND PROPERTY COMPILE_OPTIONS -Werror)
        endif()
      endif()
    endforeach()
  endforeach()
  get_property(_subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(_d IN LISTS _subdirs)
    k7_avisos_sao_erros(${_d})
  endforeach()
endfunction()
