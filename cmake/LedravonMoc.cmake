# AUTOMOC hands moc the target's include folders and the compiler's own ones
# (C++ standard library, C library). moc follows every #include it can find, so
# each header it reads made it walk the whole standard library behind the Qt
# headers: most of a moc run. Nothing moc writes comes from those headers (the
# classes and macros it needs are the project's and Qt's), so a small wrapper
# leaves the compiler's folders out of moc's command line.
#
#   LEDRAVON_MOC_SEM_SISTEMA  OFF: moc gets every folder AUTOMOC gives it
option(LEDRAVON_MOC_SEM_SISTEMA "moc without the compiler's own include folders" ON)

if(LEDRAVON_MOC_SEM_SISTEMA AND TARGET Qt6::moc)
  get_target_property(_ledravon_moc Qt6::moc LOCATION)
  set(_ledravon_moc_casos "")
  foreach(d IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
    string(APPEND _ledravon_moc_casos "    \"-I${d}\") ;;\n")
  endforeach()
  set(LEDRAVON_MOC_PROGRAMA ${CMAKE_BINARY_DIR}/generated/moc-sem-sistema.sh)
  file(CONFIGURE OUTPUT ${LEDRAVON_MOC_PROGRAMA} @ONLY CONTENT [=[#!/bin/sh
# Written by cmake/LedravonMoc.cmake: runs moc without the compiler's own
# include folders.
for a in "$@"; do
  shift
  case "$a" in
@_ledravon_moc_casos@    *) set -- "$@" "$a" ;;
  esac
done
exec "@_ledravon_moc@" "$@"
]=])
  file(CHMOD ${LEDRAVON_MOC_PROGRAMA} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
       GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

  # Every target with AUTOMOC, once the whole tree is read.
  function(_ledravon_moc_alvos pasta)
    get_property(_alvos DIRECTORY ${pasta} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t IN LISTS _alvos)
      get_target_property(_automoc ${t} AUTOMOC)
      if(_automoc)
        set_target_properties(${t} PROPERTIES AUTOMOC_EXECUTABLE ${LEDRAVON_MOC_PROGRAMA})
      endif()
    endforeach()
    get_property(_sub DIRECTORY ${pasta} PROPERTY SUBDIRECTORIES)
    foreach(s IN LISTS _sub)
      _ledravon_moc_alvos(${s})
    endforeach()
  endfunction()
  function(_ledravon_moc_todos)
    _ledravon_moc_alvos(${CMAKE_SOURCE_DIR})
  endfunction()
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _ledravon_moc_todos)
endif()
