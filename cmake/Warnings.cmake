# SPDX-FileCopyrightText: 2026 The polyroot developers
# SPDX-License-Identifier: MIT

# Strict warnings for the project's own targets only (never for Qt or gtest headers).
function(polyroot_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                           -Wsign-conversion -Wold-style-cast -Wnon-virtual-dtor)
  if(POLYROOT_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # Every target of ours passes here: the release builds' hardening too (cmake/Hardening.cmake).
  polyroot_hardening(${target})
endfunction()
