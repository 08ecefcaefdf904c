# SPDX-FileCopyrightText: 2026 The polyroot developers
# SPDX-License-Identifier: MIT
#
# CPack runs this on the staged files before it packs them: the programs are
# stripped as Debian's dh_strip strips them (symbols and debug information,
# and the .comment and .note sections that lintian calls unneeded).
file(GLOB_RECURSE programs LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/*")
if(NOT programs)
  message(FATAL_ERROR "no program staged under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(program IN LISTS programs)
  execute_process(COMMAND ${CPACK_POLYROOT_STRIP} --remove-section=.comment --remove-section=.note ${program}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
