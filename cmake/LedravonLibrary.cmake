# Unity batches: a library that asks for them (UNITY) compiles its sources in
# groups of LEDRAVON_UNITY_LOTE, parsing the headers they share once per group.
# Sources that define a file-local name (anonymous namespace, static) that
# another source of the library also defines stay out of the batches
# (SEM_UNITY), so any grouping compiles whatever files come and go.
option(LEDRAVON_UNITY "Compile the libraries that ask for it in unity batches" ON)
set(LEDRAVON_UNITY_LOTE 16 CACHE STRING "Sources per unity batch")

# Writes the unity batches of <target>: each includes its sources by their path
# relative to the batch, which is the same in any clone.
# CMake's own UNITY_BUILD writes absolute paths into the batches, so a clone in
# another folder would compile every batch again instead of reusing the cache.
# The batched sources stay in the target as headers (HEADER_FILE_ONLY); a batch
# is rewritten only when its list of files changes.
# The target's moc output (AUTOMOC's mocs_compilation.cpp) joins the last batch
# instead of being a file of its own: its class headers are already parsed
# there, and the precompiled header is not loaded once more for it.
function(_ledravon_lotes_unity target sources fora)
  set(_lotes)
  set(_lote "")
  set(_n 0)
  set(_pasta ${CMAKE_CURRENT_BINARY_DIR}/${target}_unity)
  foreach(src IN LISTS sources)
    if(src IN_LIST fora)
      continue()
    endif()
    file(RELATIVE_PATH _rel ${_pasta} ${src})
    string(APPEND _lote "#include \"${_rel}\"\n")
    set_source_files_properties(${src} PROPERTIES HEADER_FILE_ONLY ON)
    math(EXPR _n "${_n} + 1")
    if(_n EQUAL LEDRAVON_UNITY_LOTE)
      list(APPEND _lotes "${_lote}")
      set(_lote "")
      set(_n 0)
    endif()
  endforeach()
  if(_n GREATER 0)
    list(APPEND _lotes "${_lote}")
  endif()
  list(LENGTH _lotes _total)
  if(_total EQUAL 0)
    return()
  endif()
  get_target_property(_automoc ${target} AUTOMOC)
  if(_automoc)
    set(_mocs ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp)
    file(RELATIVE_PATH _rel ${_pasta} ${_mocs})
    math(EXPR _ultimo "${_total} - 1")
    list(GET _lotes ${_ultimo} _lote)
    list(REMOVE_AT _lotes ${_ultimo})
    list(APPEND _lotes "${_lote}#include \"${_rel}\"\n")
    set_source_files_properties(${_mocs} PROPERTIES HEADER_FILE_ONLY ON)
  endif()
  set(_k 0)
  foreach(_lote IN LISTS _lotes)
    file(CONFIGURE OUTPUT ${_pasta}/lote_${_k}.cpp CONTENT "${_lote}" @ONLY)
    target_sources(${target} PRIVATE ${_pasta}/lote_${_k}.cpp)
    math(EXPR _k "${_k} + 1")
  endforeach()
endfunction()

# ledravon_area_library(<target> [QT <components>...] [LIBS <targets>...]
#                       [PASTAS <subfolders>...] [UNITY [SEM_UNITY <sources>...]])
# One library per area folder: every .cpp of the folder (not of ui/) and of the
# topic subfolders named in PASTAS, with the precompiled header of its level
# (widgets when it uses Qt Widgets, core otherwise). Each of those folders is an
# include folder of the library, so callers include a header by its name alone.
# A new file in the folders is picked up on the next configure.
function(ledravon_area_library target)
  cmake_parse_arguments(ARG "UNITY" "" "QT;LIBS;SEM_UNITY;PASTAS" ${ARGN})
  set(_pastas ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(p IN LISTS ARG_PASTAS)
    list(APPEND _pastas ${CMAKE_CURRENT_SOURCE_DIR}/${p})
  endforeach()
  set(_sources)
  set(_headers)
  foreach(p IN LISTS _pastas)
    file(GLOB _s CONFIGURE_DEPENDS ${p}/*.cpp)
    file(GLOB _h CONFIGURE_DEPENDS ${p}/*.h)
    list(APPEND _sources ${_s})
    list(APPEND _headers ${_h})
  endforeach()
  set(_qt)
  foreach(c IN LISTS ARG_QT)
    list(APPEND _qt Qt6::${c})
  endforeach()
  if(NOT _sources)
    # An area whose first files have not come yet.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${_qt} ${ARG_LIBS})
    return()
  endif()
  add_library(${target} STATIC ${_sources} ${_headers})
  target_include_directories(${target} PUBLIC ${_pastas} ${LEDRAVON_GENERATED_DIR})
  target_link_libraries(${target} PUBLIC ${_qt} ${ARG_LIBS})
  if(ARG_UNITY AND LEDRAVON_UNITY)
    list(TRANSFORM ARG_SEM_UNITY PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    _ledravon_lotes_unity(${target} "${_sources}" "${ARG_SEM_UNITY}")
  endif()
  if("Widgets" IN_LIST ARG_QT)
    ledravon_usar_pch(${target} widgets)
  else()
    ledravon_usar_pch(${target} core)
  endif()
endfunction()
