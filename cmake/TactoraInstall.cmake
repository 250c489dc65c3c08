# Helpers for what a program installs beside its executable: man pages and bash completion.

# tactora_add_man_page(SOURCE [ALIASES NAME...])
# Builds the man page SOURCE, an scdoc text named after the page (tactora.1.scd is tactora(1)), and
# installs it gzip-compressed in share/man/manN, with each ALIAS (such as Tactora.1) as a symlink to
# it. Without scdoc (Debian package scdoc) the page is left out, with a note; the package's check
# finds it missing.
function(tactora_add_man_page source)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "ALIASES")
  find_program(SCDOC_EXECUTABLE scdoc)
  find_program(GZIP_EXECUTABLE gzip)
  get_filename_component(page ${source} NAME_WLE)
  if(NOT SCDOC_EXECUTABLE OR NOT GZIP_EXECUTABLE)
    message(STATUS "Man page ${page} left out: scdoc or gzip not found")
    return()
  endif()
  string(REGEX MATCH "[^.]+$" section ${page})
  get_filename_component(source ${source} ABSOLUTE)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${page}.gz)
  # -n keeps the name and time of the text out of the archive, so the same page compresses the same.
  add_custom_command(OUTPUT ${output}
    COMMAND sh -c "\"$1\" < \"$2\" | \"$3\" -9n > \"$4\"" sh
            ${SCDOC_EXECUTABLE} ${source} ${GZIP_EXECUTABLE} ${output}
    DEPENDS ${source}
    COMMENT "Building man page ${page}"
    VERBATIM)
  add_custom_target(man_${page} ALL DEPENDS ${output})
  set(destination ${CMAKE_INSTALL_MANDIR}/man${section})
  install(FILES ${output} DESTINATION ${destination})
  foreach(alias IN LISTS arg_ALIASES)
    set(link ${CMAKE_CURRENT_BINARY_DIR}/${alias}.gz)
    file(CREATE_LINK ${page}.gz ${link} SYMBOLIC)
    install(FILES ${link} DESTINATION ${destination})
  endforeach()
endfunction()

# tactora_install_bash_completion(SOURCE)
# Installs SOURCE, the completion of the command it is named after (tactoractl.bash completes
# tactoractl), where bash-completion loads it on demand: the completionsdir that its pkg-config file
# gives for our prefix, or share/bash-completion/completions where that is not known.
function(tactora_install_bash_completion source)
  set(directory ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions)
  if(PKG_CONFIG_EXECUTABLE)
    execute_process(
      COMMAND ${PKG_CONFIG_EXECUTABLE} --define-variable=prefix=${CMAKE_INSTALL_PREFIX}
              --variable=completionsdir bash-completion
      OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    # Relative to the prefix, so that cmake --install --prefix and packaging move it along.
    if(found)
      cmake_path(IS_PREFIX CMAKE_INSTALL_PREFIX "${found}" NORMALIZE under_prefix)
      if(under_prefix)
        cmake_path(RELATIVE_PATH found BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" OUTPUT_VARIABLE directory)
      endif()
    endif()
  endif()
  get_filename_component(command ${source} NAME_WLE)
  install(FILES ${source} DESTINATION ${directory} RENAME ${command})
endfunction()
