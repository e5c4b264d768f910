# Unity batches: a library that asks for them (UNITY) compiles its sources in
# groups of LEDRAVON_UNITY_LOTE, parsing the headers they share once per group.
# Sources that define a file-local name (anonymous namespace, static) that
# another source of the library also defines stay out of the batches
# (SEM_UNITY), so any grouping compiles whatever files come and go.
option(LEDRAVON_UNITY "Compile the libraries that ask for it in unity batches" ON)
set(LEDRAVON_UNITY_LOTE 16 CACHE STRING "Sources per unity batch")

# ledravon_area_library(<target> [QT <components>...] [LIBS <targets>...]
#                       [UNITY [SEM_UNITY <sources>...]])
# One library per area folder: every .cpp of the folder (not of ui/), with the
# precompiled header of its level (widgets when it uses Qt Widgets, core
# otherwise). A new file in the folder is picked up on the next configure.
function(ledravon_area_library target)
  cmake_parse_arguments(ARG "UNITY" "" "QT;LIBS;SEM_UNITY" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB _headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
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
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}
                                               ${LEDRAVON_GENERATED_DIR})
  target_link_libraries(${target} PUBLIC ${_qt} ${ARG_LIBS})
  if(ARG_UNITY AND LEDRAVON_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON
                                               UNITY_BUILD_BATCH_SIZE ${LEDRAVON_UNITY_LOTE})
    list(TRANSFORM ARG_SEM_UNITY PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    if(ARG_SEM_UNITY)
      set_source_files_properties(${ARG_SEM_UNITY} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endif()
  if("Widgets" IN_LIST ARG_QT)
    ledravon_usar_pch(${target} widgets)
  else()
    ledravon_usar_pch(${target} core)
  endif()
endfunction()
