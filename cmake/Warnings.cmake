# Strict warnings for the project's own targets only (never for Qt or gtest headers).
function(polyroot_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                           -Wsign-conversion -Wold-style-cast -Wnon-virtual-dtor)
  if(POLYROOT_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
