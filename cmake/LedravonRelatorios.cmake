# Report templates (Relatorios/<folder>/Rel_<name>.fr3) live in the source tree
# and are read at run time from beside the executable.
#
# ledravon_relatorios_ao_lado(<target>): copies the Relatorios folder beside the
# target's executable at every build of the target.
function(ledravon_relatorios_ao_lado target)
  if(NOT TARGET ${target} OR TARGET ${target}_relatorios)
    return()
  endif()
  add_custom_target(${target}_relatorios
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/Relatorios
            $<TARGET_FILE_DIR:${target}>/Relatorios
    COMMENT "Modelos de relatório ao lado de ${target}"
    VERBATIM)
  add_dependencies(${target} ${target}_relatorios)
endfunction()

# The program and the report benchmark are defined in folders configured after
# the report library: they get their templates once the whole tree is read.
function(_ledravon_relatorios_programas)
  ledravon_relatorios_ao_lado(ledravon)
  ledravon_relatorios_ao_lado(report_pdf)
endfunction()
