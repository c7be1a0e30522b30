# SPDX-License-Identifier: GPL-3.0-or-later
# Spelling: Hunspell (Debian libhunspell-dev) found through pkg-config and linked into the core,
# which holds the speller behind its own small interface.
find_package(PkgConfig REQUIRED)
pkg_check_modules(HUNSPELL REQUIRED IMPORTED_TARGET hunspell)
target_link_libraries(velarune_core PUBLIC PkgConfig::HUNSPELL)
