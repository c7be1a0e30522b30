# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack once the files are laid out for the package, before it is packed: a file
# holding a placeholder address ("example.org", "example.invalid", ...) stops the package.
# Binaries count too: an address compiled into the program is shown by it.
file(GLOB_RECURSE _files LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
set(_found)
foreach(f ${_files})
  if(f MATCHES "\\.gz$")
    execute_process(COMMAND gzip -dc "${f}" OUTPUT_VARIABLE _text)
    string(REGEX MATCH "[^\n]*example\\.[^\n]*" _hits "${_text}")
  else()
    file(STRINGS "${f}" _hits REGEX "example\\.")
  endif()
  if(_hits)
    list(GET _hits 0 _first)
    file(RELATIVE_PATH _rel "${CPACK_TEMPORARY_INSTALL_DIRECTORY}" "${f}")
    list(APPEND _found "  ${_rel}: ${_first}")
  endif()
endforeach()
if(_found)
  list(JOIN _found "\n" _lista)
  message(FATAL_ERROR "Placeholder addresses in the package's files:\n${_lista}")
endif()
