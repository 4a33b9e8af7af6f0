# Warnings apply to our own targets only; outside headers are included as system headers.
function(quillory_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(QUILLORY_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
