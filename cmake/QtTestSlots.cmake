# Each slot of a Qt Test program as a CTest test of its own, as gtest_discover_tests does for
# GoogleTest: after each build the program lists its slots (-functions) and a CTest file registers
# one test per slot, which runs the program with that slot's name. A failing slot is then named
# by ctest, can be run alone with -R, and runs in parallel with the rest.
#
#   tarvello_add_qt_test_slots(<target> PREFIX <prefix> [ENVIRONMENT <var=value>...] [TIMEOUT <s>])
set(tarvello_qt_test_slots_script ${CMAKE_CURRENT_LIST_DIR}/QtTestSlotsWrite.cmake)

function(tarvello_add_qt_test_slots target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PREFIX;TIMEOUT" "ENVIRONMENT")
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 120)
  endif()
  set(ctest_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_slots.cmake)
  list(JOIN arg_ENVIRONMENT "|" environment)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND}
            -D "TEST_EXECUTABLE=$<TARGET_FILE:${target}>"
            -D "CTEST_FILE=${ctest_file}"
            -D "PREFIX=${arg_PREFIX}"
            -D "ENVIRONMENT=${environment}"
            -D "TIMEOUT=${arg_TIMEOUT}"
            -P ${tarvello_qt_test_slots_script}
    BYPRODUCTS ${ctest_file}
    COMMENT "Listing the slots of ${target}"
    VERBATIM)
  # Until the program is built, one test that says so by failing, as gtest_discover_tests does.
  if(NOT EXISTS ${ctest_file})
    file(WRITE ${ctest_file} "add_test([=[${arg_PREFIX}NOT_BUILT]=] [=[${target}_NOT_BUILT]=])\n")
  endif()
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${ctest_file})
endfunction()
