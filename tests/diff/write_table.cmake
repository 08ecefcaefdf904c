# SPDX-FileCopyrightText: 2026 The polyroot developers
# SPDX-License-Identifier: MIT

# Runs a solve table driver with its output into a file (ctest has no redirection).
execute_process(COMMAND ${PROGRAM} ${COUNT} ${SEED} OUTPUT_FILE ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} failed: ${rc}")
endif()
