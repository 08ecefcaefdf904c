# SPDX-FileCopyrightText: 2026 The polyroot developers
# SPDX-License-Identifier: MIT
# CPack's DEB generator takes two kinds of modes from the disk, where the umask
# made them: the staging directories (the package's directories) and the .deb's
# own ar members (debian-binary, control.tar.gz, data.tar.gz). This script fixes
# both, as a pre-build script (directories 0755) and as a post-build script
# (members 0644, the mode dpkg-deb gives them).
if(NOT CPACK_PACKAGE_FILES)
  file(GLOB_RECURSE dirs LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
  list(FILTER dirs INCLUDE REGEX ".")
  set(fix "${CPACK_TEMPORARY_DIRECTORY}")
  foreach(d IN LISTS dirs)
    if(IS_DIRECTORY "${d}" AND NOT IS_SYMLINK "${d}")
      list(APPEND fix "${d}")
    endif()
  endforeach()
  file(CHMOD ${fix} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE)
  return()
endif()
find_program(python3 python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
# ar header: 16 name, 12 date, 6 uid, 6 gid, 8 mode, 10 size, 2 magic.
set(patch [[
import sys
path = sys.argv[1]
data = bytearray(open(path, "rb").read())
if data[:8] != b"!<arch>\n":
    sys.exit(path + " is not an ar archive")
i = 8
while i < len(data):
    size = int(data[i + 48:i + 58].decode("ascii"))
    data[i + 40:i + 48] = b"100644  "
    i += 60 + size + (size & 1)
open(path, "wb").write(data)
]])
foreach(f IN LISTS CPACK_PACKAGE_FILES)
  if(f MATCHES "\\.deb$")
    execute_process(COMMAND ${python3} -c "${patch}" "${f}" COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
