# ledravon_area_library(<target> [QT <components>...] [LIBS <targets>...])
# One library per area folder: every .cpp of the folder (not of ui/), with
# precompiled Qt headers. A new file in the folder is picked up on the next
# configure.
function(ledravon_area_library target)
  cmake_parse_arguments(ARG "" "" "QT;LIBS" ${ARGN})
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
  target_precompile_headers(${target} PRIVATE <QString> <QStringList> <QVariant> <QDate>
                            <QDateTime> <QObject> <QList> <QHash> <memory> <vector>)
endfunction()
