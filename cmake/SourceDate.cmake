# SPDX-FileCopyrightText: 2026 The polyroot developers
# SPDX-License-Identifier: MIT
#
# The one date the build writes into what it makes (the package's changelog):
# SOURCE_DATE_EPOCH when the environment sets it, else the time of the checked-out
# commit, else a fixed date (a source tree outside git). Never the clock.
#   polyroot_source_date(VAR "%Y-%m-%d")   -> 2026-12-15 (UTC)
set(POLYROOT_FALLBACK_SOURCE_DATE_EPOCH 1797292800)  # 2026-12-15 00:00:00 UTC

if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(POLYROOT_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
  find_package(Git QUIET)
  set(POLYROOT_SOURCE_DATE_EPOCH "")
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
                    OUTPUT_VARIABLE POLYROOT_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE _git_result ERROR_QUIET)
    if(NOT _git_result EQUAL 0)
      set(POLYROOT_SOURCE_DATE_EPOCH "")
    endif()
  endif()
  if(POLYROOT_SOURCE_DATE_EPOCH STREQUAL "")
    set(POLYROOT_SOURCE_DATE_EPOCH ${POLYROOT_FALLBACK_SOURCE_DATE_EPOCH})
  endif()
endif()
if(NOT POLYROOT_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH is not a number of seconds: '${POLYROOT_SOURCE_DATE_EPOCH}'")
endif()

# string(TIMESTAMP) formats SOURCE_DATE_EPOCH when the environment has it.
function(polyroot_source_date out format)
  set(_saved "$ENV{SOURCE_DATE_EPOCH}")
  set(ENV{SOURCE_DATE_EPOCH} ${POLYROOT_SOURCE_DATE_EPOCH})
  string(TIMESTAMP _date "${format}" UTC)
  set(ENV{SOURCE_DATE_EPOCH} "${_saved}")
  set(${out} "${_date}" PARENT_SCOPE)
endfunction()
