# Tests run against one throwaway PostgreSQL cluster started by a ctest
# fixture; each test executable copies the template database built from db/.

# The test clusters' base folder is fixed per build tree: each run's cluster
# lies in a folder of its own below it (tests/support/ExecucaoTestes.h), and a
# run killed with kill -9 leaves it where the next run finds, stops and removes it.
string(MD5 _build_hash "${CMAKE_BINARY_DIR}")
string(SUBSTRING "${_build_hash}" 0 12 _build_hash)
set(LEDRAVON_TEST_CLUSTER_DIR "/tmp/ledravon-tests-${_build_hash}")

# ledravon_test_executable(<target> LIBS <targets>... [CAMINHOS <NOME=caminho>...]
#                          [UNITY [SEM_UNITY <sources>...]])
# One executable per area; ctest gets one entry per GoogleTest suite, so
# `ctest -R Suite` picks a suite and `ctest -j` runs suites side by side.
# The paths a test needs (the source tree, the test cluster, and the CAMINHOS
# given, generator expressions allowed) are written beside the executable in
# caminhos-teste.txt and read at run time (tests/support/CaminhosTeste.h): on a
# compile line they would keep a clone in another folder from reusing the cache.
# UNITY and SEM_UNITY as for the libraries (LedravonLibrary.cmake).
function(ledravon_test_executable target)
  cmake_parse_arguments(ARG "UNITY" "" "LIBS;CAMINHOS;SEM_UNITY" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT _sources)
    return()
  endif()
  add_executable(${target} ${_sources})
  target_link_libraries(${target} PRIVATE ledravon_test_support ${ARG_LIBS})
  if(ARG_UNITY AND LEDRAVON_UNITY)
    list(TRANSFORM ARG_SEM_UNITY PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    _ledravon_lotes_unity(${target} "${_sources}" "${ARG_SEM_UNITY}")
    # A batch includes its tests as headers are included, so a fixture in an
    # anonymous namespace would be reported as a header's type of internal
    # linkage under the tests derived from it: in a batch it is not one.
    get_target_property(_fontes ${target} SOURCES)
    list(FILTER _fontes INCLUDE REGEX "_unity/lote_[0-9]+\\.cpp$")
    set_source_files_properties(${_fontes} PROPERTIES COMPILE_OPTIONS -Wno-subobject-linkage)
  endif()
  target_compile_options(${target} PRIVATE ${LEDRAVON_TESTES_OTIMIZACAO})
  ledravon_usar_pch(${target} testes)
  set(_caminhos "LEDRAVON_SOURCE_DIR=${CMAKE_SOURCE_DIR}\n")
  string(APPEND _caminhos "LEDRAVON_TEST_CLUSTER_DIR=${LEDRAVON_TEST_CLUSTER_DIR}\n")
  foreach(c IN LISTS ARG_CAMINHOS)
    string(APPEND _caminhos "${c}\n")
  endforeach()
  file(GENERATE OUTPUT $<TARGET_FILE_DIR:${target}>/caminhos-teste.txt CONTENT "${_caminhos}")
  set(_include ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  add_custom_command(
    TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D EXE=$<TARGET_FILE:${target}> -D OUT=${_include}
            -D WORK_DIR=${CMAKE_CURRENT_BINARY_DIR}
            -P ${CMAKE_SOURCE_DIR}/cmake/LedravonListSuites.cmake
    BYPRODUCTS ${_include}
    VERBATIM)
  # Until the executable is built once, ctest reads an empty list.
  if(NOT EXISTS ${_include})
    file(WRITE ${_include} "")
  endif()
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_include})
endfunction()
