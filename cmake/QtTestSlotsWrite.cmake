# Run by tarvello_add_qt_test_slots after a build: writes one add_test per slot of the program.
string(REPLACE "|" ";" environment "${ENVIRONMENT}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ${environment} ${TEST_EXECUTABLE} -functions
  OUTPUT_VARIABLE output
  RESULT_VARIABLE result
  TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} -functions failed (${result}):\n${output}")
endif()
string(REPLACE "\n" ";" lines "${output}")
set(content "")
set(count 0)
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Za-z_][A-Za-z0-9_]*)\\(\\)$")
    set(slot ${CMAKE_MATCH_1})
    string(APPEND content "add_test([=[${PREFIX}${slot}]=] [==[${TEST_EXECUTABLE}]==] ${slot})\n")
    string(APPEND content "set_tests_properties([=[${PREFIX}${slot}]=] PROPERTIES TIMEOUT ${TIMEOUT}")
    if(environment)
      string(APPEND content " ENVIRONMENT [==[${environment}]==]")
    endif()
    string(APPEND content ")\n")
    math(EXPR count "${count} + 1")
  endif()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} lists no slots:\n${output}")
endif()
file(WRITE "${CTEST_FILE}" "${content}")
