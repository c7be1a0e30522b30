# SPDX-License-Identifier: GPL-3.0-or-later
# The program's version information and the About box's credits.
#
# Linux (ELF): the executable carries a VS_VERSIONINFO block, the layout of a Windows version
# resource, in its section ".velarune_ver"; the About box reads it back from the running file
# with the same parser that reads Windows program files. Windows: the same values become a
# real VERSIONINFO resource.
#
# May be included anywhere in the top-level CMakeLists.txt: the targets are given their
# sources and definitions once the whole directory has been read.

# One version for everything: the project's (package, version block, --version, About box).
set(VELARUNE_FILE_VERSION "${PROJECT_VERSION}")
set(VELARUNE_PRODUCT_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}")
set(VELARUNE_DESENVOLVEDOR "Equipe do Velarune" CACHE STRING "CompanyName of the executable")
# The About box's credits line reads "Desenvolvido " followed by this, and the contact address
# in angle brackets when one is set. No address until the project has a real one.
set(VELARUNE_AUTORIA "pela equipe do Velarune" CACHE STRING
    "Who made the program, as the About box's credits line names them")
set(VELARUNE_CONTATO "" CACHE STRING "Contact e-mail in the About box (none when empty)")
set(VELARUNE_COPYRIGHT "© ${VELARUNE_DESENVOLVEDOR}" CACHE STRING "LegalCopyright")

# Values are written into C++ and resource-script string literals.
function(velarune_literal out value)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  string(REPLACE "\n" "\\n" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

get_filename_component(_velarune_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(_velarune_exe_name "velarune${CMAKE_EXECUTABLE_SUFFIX}")
foreach(var FILE_VERSION PRODUCT_VERSION DESENVOLVEDOR COPYRIGHT)
  velarune_literal(VELARUNE_LIT_${var} "${VELARUNE_${var}}")
endforeach()
velarune_literal(VELARUNE_LIT_ORIGINAL "${_velarune_exe_name}")

# The credits are compiled into the one source that writes the About text, with where the
# help page is: installed beside the program's other files, or its copy in the sources for a
# program run from its build tree.
set(VELARUNE_AJUDA_FONTE "${_velarune_root}/docs/ajuda.html")
set_property(SOURCE ${_velarune_root}/src/core/services/textosobre.cpp
             APPEND PROPERTY COMPILE_DEFINITIONS
             "VELARUNE_AUTORIA=\"${VELARUNE_AUTORIA}\""
             "VELARUNE_CONTATO=\"${VELARUNE_CONTATO}\""
             "VELARUNE_AJUDA_FONTE=\"${VELARUNE_AJUDA_FONTE}\"")
set_property(SOURCE ${_velarune_root}/src/core/app/linhacomando.cpp
             APPEND PROPERTY COMPILE_DEFINITIONS "VELARUNE_VERSAO=\"${PROJECT_VERSION}\"")

if(WIN32)
  string(REPLACE "." "," VELARUNE_FILE_VERSION_COMMAS "${VELARUNE_FILE_VERSION}")
  string(REPLACE "." "," VELARUNE_PRODUCT_VERSION_COMMAS "${VELARUNE_PRODUCT_VERSION}")
  configure_file(${_velarune_root}/src/version/versao.rc.in
                 ${CMAKE_CURRENT_BINARY_DIR}/version/versao.rc @ONLY)
  set(VELARUNE_VERSION_SOURCE ${CMAKE_CURRENT_BINARY_DIR}/version/versao.rc)
elseif(UNIX AND NOT APPLE)
  configure_file(${_velarune_root}/src/version/versao.cpp.in
                 ${CMAKE_CURRENT_BINARY_DIR}/version/versao.cpp @ONLY)
  set(VELARUNE_VERSION_SOURCE ${CMAKE_CURRENT_BINARY_DIR}/version/versao.cpp)
endif()

function(velarune_version_apply)
  # The executable, and the tests that read their own file's version, carry the block.
  if(VELARUNE_VERSION_SOURCE)
    foreach(target velarune tst_sobre)
      if(TARGET ${target})
        target_sources(${target} PRIVATE ${VELARUNE_VERSION_SOURCE})
      endif()
    endforeach()
  endif()
  foreach(target tst_infoversao tst_sobre tst_linhacomando)
    if(TARGET ${target})
      target_compile_definitions(${target} PRIVATE
        "VELARUNE_VERSAO_ARQUIVO=\"${VELARUNE_FILE_VERSION}\""
        "VELARUNE_AUTORIA=\"${VELARUNE_AUTORIA}\""
        "VELARUNE_CONTATO=\"${VELARUNE_CONTATO}\""
        "VELARUNE_AJUDA_FONTE=\"${VELARUNE_AJUDA_FONTE}\"")
    endif()
  endforeach()
  # The version test also reads the real executable.
  if(TARGET tst_infoversao AND TARGET velarune AND VELARUNE_VERSION_SOURCE)
    target_compile_definitions(tst_infoversao PRIVATE
      "VELARUNE_EXECUTAVEL=\"$<TARGET_FILE:velarune>\"")
    add_dependencies(tst_infoversao velarune)
  endif()
  # The command-line test runs the real executable, with no display.
  if(TARGET tst_linhacomando AND TARGET velarune)
    target_compile_definitions(tst_linhacomando PRIVATE
      "VELARUNE_EXECUTAVEL=\"$<TARGET_FILE:velarune>\"")
    add_dependencies(tst_linhacomando velarune)
  endif()
endfunction()
cmake_language(DEFER CALL velarune_version_apply)
