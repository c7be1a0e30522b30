# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's hardening flags (fortify, stack protector, relro, bindnow) for every build that can
# ask dpkg-buildflags, the package's included. The file-prefix map is left out: it names the
# source folder, which would keep the compiler cache from sharing objects between trees.
find_program(VELARUNE_DPKG_BUILDFLAGS dpkg-buildflags)
set(_velarune_hardening OFF)
if(VELARUNE_DPKG_BUILDFLAGS)
  set(_velarune_hardening ON)
endif()
option(VELARUNE_HARDENING "Build with Debian's hardening flags from dpkg-buildflags"
       ${_velarune_hardening})
if(VELARUNE_HARDENING AND VELARUNE_DPKG_BUILDFLAGS)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${VELARUNE_DPKG_BUILDFLAGS} --get ${kind}
                    OUTPUT_VARIABLE _flags OUTPUT_STRIP_TRAILING_WHITESPACE)
    separate_arguments(_flags UNIX_COMMAND "${_flags}")
    list(FILTER _flags EXCLUDE REGEX "^-ffile-prefix-map=|^-O|^-g$")
    if(kind STREQUAL "LDFLAGS")
      add_link_options(${_flags})
    else()
      # Fortify needs the optimiser; an unoptimised Debug build would only warn in every file.
      foreach(flag ${_flags})
        add_compile_options($<$<NOT:$<CONFIG:Debug>>:${flag}>)
      endforeach()
    endif()
  endforeach()
endif()
