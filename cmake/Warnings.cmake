# One warning set for every native target of the project.
function(vemo_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                           -Wno-sign-conversion -Wnon-virtual-dtor)
  if(VEMO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
