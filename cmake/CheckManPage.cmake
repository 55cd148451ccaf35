# cmake -DPAGE=<manual page> -P CheckManPage.cmake
# Fails when groff or man has anything to say about the page: a macro it does not know, a line
# it cannot fill, a character it cannot show. Both render it as a terminal would, in UTF-8.
set(ENV{LC_ALL} C.UTF-8)
set(ENV{MANWIDTH} 80)
foreach(command "groff;-man;-ww;-z;-k;-Tutf8;${PAGE}" "man;--warnings;-E;UTF-8;-l;-Tutf8;-Z;${PAGE}")
  list(GET command 0 program)
  find_program(found ${program})
  if(NOT found)
    message(FATAL_ERROR "${program} is needed to check the manual page (Debian packages groff-base, man-db)")
  endif()
  unset(found CACHE)
  execute_process(COMMAND ${command} RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE messages)
  if(NOT status EQUAL 0 OR NOT messages STREQUAL "")
    message(FATAL_ERROR "${program} on ${PAGE}: exit status ${status}\n${messages}")
  endif()
endforeach()
message(STATUS "${PAGE} renders without a warning")
