# SPDX-FileCopyrightText: 2026 The polyroot developers
# SPDX-License-Identifier: MIT

option(POLYROOT_HARDENING "Build our own targets with Debian's hardening flags" OFF)

set(POLYROOT_HARDENING_COMPILE_OPTIONS "")
set(POLYROOT_HARDENING_LINK_OPTIONS "")
if(POLYROOT_HARDENING)
  if(WIN32 OR EMSCRIPTEN OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    message(FATAL_ERROR "POLYROOT_HARDENING is for GCC builds of the Linux program")
  endif()
  find_program(POLYROOT_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
  if(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
    set(_deb_host_arch DEB_HOST_ARCH=arm64)
  else()
    set(_deb_host_arch "")
  endif()
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${_deb_host_arch}
              ${POLYROOT_DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE _flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(_flags UNIX_COMMAND "${_flags}")
    list(FILTER _flags EXCLUDE REGEX "^(-g|-O[0-9s]?|-ffile-prefix-map=.*)$")
    if(kind STREQUAL "LDFLAGS")
      list(APPEND POLYROOT_HARDENING_LINK_OPTIONS ${_flags})
    else()
      list(APPEND POLYROOT_HARDENING_COMPILE_OPTIONS ${_flags})
    endif()
  endforeach()
  # _FORTIFY_SOURCE is there, and checks nothing without optimisation.
  if(NOT "-D_FORTIFY_SOURCE=2" IN_LIST POLYROOT_HARDENING_COMPILE_OPTIONS)
    message(FATAL_ERROR "dpkg-buildflags gave no -D_FORTIFY_SOURCE=2: ${POLYROOT_HARDENING_COMPILE_OPTIONS}")
  endif()
  if(CMAKE_BUILD_TYPE MATCHES "^(Debug|)$")
    message(FATAL_ERROR "POLYROOT_HARDENING needs an optimised build type (_FORTIFY_SOURCE does nothing at -O0)")
  endif()

  # Debian 13's dpkg-buildflags already gives these two; pass each once.
  include(CheckCXXCompilerFlag)
  if(NOT "-fstack-clash-protection" IN_LIST POLYROOT_HARDENING_COMPILE_OPTIONS)
    check_cxx_compiler_flag(-fstack-clash-protection POLYROOT_HAVE_STACK_CLASH_PROTECTION)
    if(POLYROOT_HAVE_STACK_CLASH_PROTECTION)
      list(APPEND POLYROOT_HARDENING_COMPILE_OPTIONS -fstack-clash-protection)
    endif()
  endif()
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64)$"
     AND NOT POLYROOT_HARDENING_COMPILE_OPTIONS MATCHES "(^|;)-fcf-protection(=[a-z]+)?(;|$)")
    check_cxx_compiler_flag(-fcf-protection POLYROOT_HAVE_CF_PROTECTION)
    if(POLYROOT_HAVE_CF_PROTECTION)
      list(APPEND POLYROOT_HARDENING_COMPILE_OPTIONS -fcf-protection)
    endif()
  endif()

  # Position-independent executables, asked for explicitly (Debian's GCC makes them by default).
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES CXX)
  message(STATUS "Hardening: ${POLYROOT_HARDENING_COMPILE_OPTIONS} ${POLYROOT_HARDENING_LINK_OPTIONS} PIE")
endif()

# Applied by polyroot_warnings to every target of ours.
function(polyroot_hardening target)
  if(NOT POLYROOT_HARDENING)
    return()
  endif()
  target_compile_options(${target} PRIVATE ${POLYROOT_HARDENING_COMPILE_OPTIONS})
  target_link_options(${target} PRIVATE ${POLYROOT_HARDENING_LINK_OPTIONS})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  endif()
endfunction()
