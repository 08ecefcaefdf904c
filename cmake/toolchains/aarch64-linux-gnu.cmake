# SPDX-FileCopyrightText: 2026 The polyroot developers
# SPDX-License-Identifier: MIT

# Cross build for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu; ctest runs
# the programs under qemu-user. The cross compiler brings its own arm64 C and C++
# libraries in /usr/aarch64-linux-gnu, so the solver and its tests need nothing
# else. The Qt program needs Debian's arm64 Qt through multi-arch
# (tools/build-arm64.sh installs it and configures with -DQT_HOST_PATH=/usr).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Where qemu finds the arm64 dynamic loader and libraries. The cross compiler's
# own tree is enough for programs without Qt; with multi-arch arm64 packages
# installed, "/" sees those too (build-arm64.sh passes it).
set(POLYROOT_QEMU_LD_PREFIX /usr/aarch64-linux-gnu CACHE PATH
    "Root in which qemu-user looks up the arm64 loader and libraries")
find_program(POLYROOT_QEMU_AARCH64 NAMES qemu-aarch64-static qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${POLYROOT_QEMU_AARCH64} -L ${POLYROOT_QEMU_LD_PREFIX})

# Libraries and packages: the cross compiler's tree, and the host's multi-arch
# directories for arm64 (CMAKE_LIBRARY_ARCHITECTURE keeps the amd64 ones out).
# Programs (moc, uic, qemu) are the build machine's.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /usr/lib/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
