# SPDX-License-Identifier: GPL-3.0-or-later
# Installation and the Debian package. `cmake --install` lays the program out as a desktop
# application (executable, menu entry, icons, metainfo, manual page, help page, licence);
# `cpack -G DEB` packs the same files.
include(GNUInstallDirs)

# The AppStream id, reverse-DNS; the menu entry is installed under the same name, and the
# program tells the desktop that name (application.cpp) so its windows find their entry.
set(VELARUNE_APP_ID "org.velarune.velarune")
set_property(SOURCE ${PROJECT_SOURCE_DIR}/src/ui/app/application.cpp
             APPEND PROPERTY COMPILE_DEFINITIONS "VELARUNE_APP_ID=\"${VELARUNE_APP_ID}\"")
# Lower case on purpose: the documentation folder is the package's, whatever the project's
# name (GNUInstallDirs would say share/doc/Velarune). The program looks for its help page here
# (src/core/settings/caminhoconfig.cpp).
set(VELARUNE_DOCDIR "${CMAKE_INSTALL_DATADIR}/doc/velarune")

install(TARGETS velarune RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/resources/velarune.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications RENAME ${VELARUNE_APP_ID}.desktop)

# The bitmaps are drawn by resources/icons/make-app-icons.sh from the shapes of the SVG.
set(VELARUNE_ICONS ${PROJECT_SOURCE_DIR}/resources/icons)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${VELARUNE_ICONS}/hicolor/${size}x${size}/velarune.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${VELARUNE_ICONS}/velarune.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# AppStream: the screenshot must be a web address; a build that has one names it, e.g.
# -DVELARUNE_ENDERECO_CAPTURA=https://.../velarune.png (the README's docs/velarune.png).
set(VELARUNE_ENDERECO_CAPTURA "" CACHE STRING "Web address of the screenshot in the metainfo")
set(VELARUNE_METAINFO_CAPTURAS "")
if(VELARUNE_ENDERECO_CAPTURA)
  string(CONCAT VELARUNE_METAINFO_CAPTURAS
    "  <screenshots>\n    <screenshot type=\"default\">\n"
    "      <caption>An English file with its Spanish and Portuguese companions open</caption>\n"
    "      <caption xml:lang=\"pt_BR\">Um arquivo em inglês aberto com os companheiros em "
    "espanhol e português</caption>\n"
    "      <image>${VELARUNE_ENDERECO_CAPTURA}</image>\n    </screenshot>\n  </screenshots>\n")
endif()
set(VELARUNE_METAINFO ${CMAKE_CURRENT_BINARY_DIR}/${VELARUNE_APP_ID}.metainfo.xml)
configure_file(${PROJECT_SOURCE_DIR}/packaging/velarune.metainfo.xml.in ${VELARUNE_METAINFO} @ONLY)
install(FILES ${VELARUNE_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The desktop metadata as the tools of the desktops read it, with the tests.
find_program(VELARUNE_APPSTREAMCLI appstreamcli)
if(VELARUNE_APPSTREAMCLI)
  add_test(NAME packaging/metainfo
           COMMAND ${VELARUNE_APPSTREAMCLI} validate --no-net --pedantic ${VELARUNE_METAINFO})
endif()
find_program(VELARUNE_DESKTOP_FILE_VALIDATE desktop-file-validate)
if(VELARUNE_DESKTOP_FILE_VALIDATE)
  add_test(NAME packaging/desktop COMMAND ${VELARUNE_DESKTOP_FILE_VALIDATE}
                                          ${PROJECT_SOURCE_DIR}/resources/velarune.desktop)
endif()

# The package's maintainer: whoever builds it, as Debian's own tools take it (DEBFULLNAME and
# DEBEMAIL). The project has no address of its own to put there.
if(DEFINED ENV{DEBEMAIL})
  if(DEFINED ENV{DEBFULLNAME})
    set(_velarune_mantenedor "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
  else()
    set(_velarune_mantenedor "Equipe do Velarune <$ENV{DEBEMAIL}>")
  endif()
else()
  cmake_host_system_information(RESULT _velarune_host QUERY FQDN)
  set(_velarune_usuario "$ENV{USER}")
  if(NOT _velarune_usuario OR _velarune_usuario STREQUAL "root")
    set(_velarune_usuario velarune)
  endif()
  set(_velarune_mantenedor "Equipe do Velarune <${_velarune_usuario}@${_velarune_host}>")
endif()
set(VELARUNE_MANTENEDOR "${_velarune_mantenedor}" CACHE STRING
    "Maintainer of the Debian package: Name <address>")

# Documents compressed as Debian wants them: gzip -9, without a name or time inside.
find_program(VELARUNE_GZIP gzip REQUIRED)
set(VELARUNE_DOCS_GERADOS ${CMAKE_CURRENT_BINARY_DIR}/docs)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${VELARUNE_DOCS_GERADOS}/changelog @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/velarune.1 ${VELARUNE_DOCS_GERADOS}/velarune.1 @ONLY)
set(_velarune_gz)
foreach(doc changelog velarune.1)
  add_custom_command(OUTPUT ${VELARUNE_DOCS_GERADOS}/${doc}.gz
    COMMAND ${VELARUNE_GZIP} -9nc ${VELARUNE_DOCS_GERADOS}/${doc} > ${VELARUNE_DOCS_GERADOS}/${doc}.gz
    DEPENDS ${VELARUNE_DOCS_GERADOS}/${doc} VERBATIM)
  list(APPEND _velarune_gz ${VELARUNE_DOCS_GERADOS}/${doc}.gz)
endforeach()
add_custom_target(velarune_docs ALL DEPENDS ${_velarune_gz})
add_dependencies(velarune velarune_docs)
install(FILES ${VELARUNE_DOCS_GERADOS}/velarune.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${VELARUNE_DOCS_GERADOS}/changelog.gz ${PROJECT_SOURCE_DIR}/packaging/copyright
              ${PROJECT_SOURCE_DIR}/docs/ajuda.html
        DESTINATION ${VELARUNE_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velarune)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Equipe do Velarune")
# Descriptions in Portuguese, like everything else the program shows; lines within 80
# characters, as Debian's tools read them.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor para traduzir textos de jogos para o português")
set(CPACK_PACKAGE_DESCRIPTION
    "O Velarune mostra as versões em inglês, espanhol e português do arquivo\n\
de texto de um jogo em três painéis que andam juntos linha a linha, com uma\n\
faixa de comparação editável. Abre os arquivos de tradução pelo nome, ordena\n\
linhas e reescreve arquivos nos formatos do Oblivion e do Neverwinter Nights.")
set(CPACK_PACKAGE_CONTACT "${VELARUNE_MANTENEDOR}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELARUNE_MANTENEDOR}")
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # velarune_<version>_<arch>.deb
set(CPACK_STRIP_FILES ON)
# Directories in the package as Debian has them (0755), whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Qt loads the X11 platform plugin at run time, so no library check finds it, and Debian only
# recommends it alongside libqt6gui6: without it the program cannot open a window. The
# program loads Qt's and QScintilla's Brazilian Portuguese translations whatever the system
# language, so they come with it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, libqscintilla2-qt6-l10n")
# The Portuguese dictionary of the spelling: without it the program says so and works on
# without spelling.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hunspell-pt-br, hunspell-en-us")
# CPack's library scan needs dpkg-shlibdeps (dpkg-dev) and file; without them, the list below.
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(VELARUNE_FILE_PROGRAM file)
if(DPKG_SHLIBDEPS AND VELARUNE_FILE_PROGRAM)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS
         ", libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4)"
         ", libqscintilla2-qt6-15, libhunspell-1.7-0, libstdc++6, libc6")
endif()

# The package is refused while a placeholder address is left in anything it installs; the test
# gives the check a laid-out tree holding one.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/semexemplos.cmake)
add_test(NAME packaging/placeholders
         COMMAND ${CMAKE_COMMAND}
                 -DCPACK_TEMPORARY_INSTALL_DIRECTORY=${PROJECT_SOURCE_DIR}/tests/data/placeholder
                 -P ${PROJECT_SOURCE_DIR}/cmake/semexemplos.cmake)
set_tests_properties(packaging/placeholders PROPERTIES
                     PASS_REGULAR_EXPRESSION "usr/share/doc/velarune/ajuda.html: .*example\\.org")

include(CPack)
