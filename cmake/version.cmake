# The program's version information and the About box's credits.
#
# Linux (ELF): the executable carries a VS_VERSIONINFO block, the layout of a Windows version
# resource, in its section ".velarune_ver"; the About box reads it back from the running file
# with the same parser that reads Windows program files. Windows: the same values become a
# real VERSIONINFO resource.
#
# May be included anywhere in the top-level CMakeLists.txt: the targets are given their
# sources and definitions once the whole directory has been read.

set(VELARUNE_FILE_VERSION "1.2.0.581" CACHE STRING "FileVersion of the executable")
set(VELARUNE_PRODUCT_VERSION "1.2" CACHE STRING "ProductVersion of the executable")
set(VELARUNE_DESENVOLVEDOR "Desenvolvedor do Velarune" CACHE STRING
    "Developer's name in the About box and in CompanyName")
set(VELARUNE_EMAIL "contato@example.org" CACHE STRING "Contact e-mail in the About box")
set(VELARUNE_PAGINA "https://example.org/velarune/" CACHE STRING
    "Web page with help for translators, in the About box")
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
foreach(var FILE_VERSION PRODUCT_VERSION DESENVOLVEDOR EMAIL PAGINA COPYRIGHT)
  velarune_literal(VELARUNE_LIT_${var} "${VELARUNE_${var}}")
endforeach()
velarune_literal(VELARUNE_LIT_ORIGINAL "${_velarune_exe_name}")

# The credits are compiled into the one source that writes the About text.
set_property(SOURCE ${_velarune_root}/src/core/services/textosobre.cpp
             APPEND PROPERTY COMPILE_DEFINITIONS
             "VELARUNE_DESENVOLVEDOR=\"${VELARUNE_DESENVOLVEDOR}\""
             "VELARUNE_EMAIL=\"${VELARUNE_EMAIL}\""
             "VELARUNE_PAGINA=\"${VELARUNE_PAGINA}\"")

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
  foreach(target tst_versioninfo tst_sobre)
    if(TARGET ${target})
      target_compile_definitions(${target} PRIVATE
        "VELARUNE_VERSAO_ARQUIVO=\"${VELARUNE_FILE_VERSION}\""
        "VELARUNE_DESENVOLVEDOR=\"${VELARUNE_DESENVOLVEDOR}\""
        "VELARUNE_EMAIL=\"${VELARUNE_EMAIL}\""
        "VELARUNE_PAGINA=\"${VELARUNE_PAGINA}\"")
    endif()
  endforeach()
  # The version test also reads the real executable.
  if(TARGET tst_versioninfo AND TARGET velarune AND VELARUNE_VERSION_SOURCE)
    target_compile_definitions(tst_versioninfo PRIVATE
      "VELARUNE_EXECUTAVEL=\"$<TARGET_FILE:velarune>\"")
    add_dependencies(tst_versioninfo velarune)
  endif()
endfunction()
cmake_language(DEFER CALL velarune_version_apply)
