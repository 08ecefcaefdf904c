# SPDX-FileCopyrightText: 2026 The polyroot developers
# SPDX-License-Identifier: MIT
# Reproducible builds: one commit gives the same bytes whatever the folder, the
# time of the build or the umask.
#
# POLYROOT_SOURCE_DATE_EPOCH is the one date the build stamps anywhere (package
# timestamps, archive entries, changelog): SOURCE_DATE_EPOCH from the environment
# if set, else the time of the source tree's last commit, else a fixed date (a
# tree outside git, e.g. an unpacked source archive). It reaches every compile,
# link and custom command through the environment, and CPack through its
# project config file. POLYROOT_SOURCE_DATE is the same date in RFC 5322 form
# ("Tue, 15 Dec 2026 00:00:00 +0000") for the Debian changelog.
set(_polyroot_fallback_epoch 1797292800)  # 2026-12-15 00:00:00 UTC

if(DEFINED ENV{SOURCE_DATE_EPOCH} AND NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  set(POLYROOT_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
  set(_polyroot_date_from "the environment")
else()
  set(POLYROOT_SOURCE_DATE_EPOCH ${_polyroot_fallback_epoch})
  set(_polyroot_date_from "a fixed date (no git checkout)")
  find_package(Git QUIET)
  if(GIT_EXECUTABLE)
    # Only our own checkout counts, not a repository the tree happens to sit in.
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} rev-parse --show-toplevel
                    OUTPUT_VARIABLE _top OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _rc ERROR_QUIET)
    if(_rc EQUAL 0 AND _top)
      file(REAL_PATH "${_top}" _top)
      file(REAL_PATH "${PROJECT_SOURCE_DIR}" _src)
    endif()
    if(_rc EQUAL 0 AND _top STREQUAL _src)
      execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
                      OUTPUT_VARIABLE _ct OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _rc ERROR_QUIET)
      if(NOT _rc EQUAL 0 OR NOT _ct MATCHES "^[0-9]+$")
        message(FATAL_ERROR "git log -1 --format=%ct failed in ${PROJECT_SOURCE_DIR}: '${_ct}'")
      endif()
      set(POLYROOT_SOURCE_DATE_EPOCH ${_ct})
      set(_polyroot_date_from "the last commit")
      # A new commit or checkout configures again, so the date follows HEAD.
      execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} rev-parse --path-format=absolute --git-path logs/HEAD
                      OUTPUT_VARIABLE _head_log OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      if(EXISTS "${_head_log}")
        set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_head_log}")
      endif()
    endif()
  endif()
endif()
if(NOT POLYROOT_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH must be a number of seconds, not '${POLYROOT_SOURCE_DATE_EPOCH}'")
endif()
set(ENV{SOURCE_DATE_EPOCH} ${POLYROOT_SOURCE_DATE_EPOCH})  # string(TIMESTAMP) and configure-time tools
string(TIMESTAMP POLYROOT_SOURCE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
message(STATUS "Build date ${POLYROOT_SOURCE_DATE} (SOURCE_DATE_EPOCH=${POLYROOT_SOURCE_DATE_EPOCH}, from ${_polyroot_date_from})")

# Every linker and custom command runs with it (the PE header, archive entries).
# Compiles do not: our sources use no __DATE__ (-Wdate-time), and a date on the
# compile line would rebuild every object after each commit.
set(_polyroot_env ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${POLYROOT_SOURCE_DATE_EPOCH})
list(JOIN _polyroot_env " " _polyroot_env)
foreach(_rule LINK CUSTOM)
  set_property(GLOBAL PROPERTY RULE_LAUNCH_${_rule} "${_polyroot_env}")
endforeach()

# No build paths in objects, debug info or __FILE__: the source tree becomes "."
# and the build tree its path below the source (or "build" when it is elsewhere).
file(RELATIVE_PATH _bin_rel ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
if(_bin_rel MATCHES "^\\.\\./" OR IS_ABSOLUTE "${_bin_rel}")
  set(_bin_rel build)
endif()
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=${_bin_rel})

# Installed directories do not depend on the umask (files get their modes from install()).
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The .deb: entry times from the date (CPack's DEB generator reads SOURCE_DATE_EPOCH),
# entries owned by root with Debian's modes whatever the umask was.
set(_polyroot_cpack_env ${PROJECT_BINARY_DIR}/CPackSourceDate.cmake)
file(WRITE ${_polyroot_cpack_env} "set(ENV{SOURCE_DATE_EPOCH} ${POLYROOT_SOURCE_DATE_EPOCH})\n")
set(CPACK_PROJECT_CONFIG_FILE ${_polyroot_cpack_env})
set(CPACK_DEBIAN_ARCHIVE_TYPE gnutar)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)

# Checksums published beside each download (the zip, the .deb, the site).
set(POLYROOT_SHA256SUMS ${CMAKE_COMMAND} -P ${PROJECT_SOURCE_DIR}/cmake/Sha256Sums.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/CPackDebModes.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/CPackDebModes.cmake ${PROJECT_SOURCE_DIR}/cmake/Sha256Sums.cmake)
