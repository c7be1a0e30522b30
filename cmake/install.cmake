# Installation and the Debian package. `cmake --install` lays the program out as a desktop
# application (executable, menu entry, icons); `cpack -G DEB` packs the same files.
include(GNUInstallDirs)

install(TARGETS velarune RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/resources/velarune.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The bitmaps are drawn by resources/icons/make-app-icons.sh from the shapes of the SVG.
set(VELARUNE_ICONS ${PROJECT_SOURCE_DIR}/resources/icons)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${VELARUNE_ICONS}/hicolor/${size}x${size}/velarune.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${VELARUNE_ICONS}/velarune.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velarune)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Velarune")
# Descriptions in Portuguese, like everything else the program shows.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor para traduzir textos de jogos para o português")
set(CPACK_PACKAGE_DESCRIPTION
    "O Velarune mostra as versões em inglês, espanhol e português do arquivo de texto de\n\
um jogo em três painéis que andam juntos linha a linha, com uma faixa de comparação\n\
editável. Abre os arquivos de tradução pelo nome, ordena linhas e reescreve arquivos\n\
nos formatos do Oblivion e do Neverwinter Nights.")
set(CPACK_PACKAGE_CONTACT "Velarune maintainers <velarune@example.invalid>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # velarune_<version>_<arch>.deb
set(CPACK_STRIP_FILES ON)

# Qt loads the X11 platform plugin at run time, so no library check finds it, and Debian only
# recommends it alongside libqt6gui6: without it the program cannot open a window.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Standard buttons in the user's language; the Portuguese dictionary of the spelling (without it
# the program says so and works on without spelling).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, hunspell-pt-br")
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

include(CPack)
