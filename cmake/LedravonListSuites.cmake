# Called after a test executable is linked: writes one add_test() per
# GoogleTest suite into OUT, each requiring the database fixture. Tests assert no
# wall-clock time and wait for what they expect without a limit of their own: a
# suite that hangs is stopped and reported by its TIMEOUT, far above what a sound
# run takes on a busy machine.
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${EXE} --gtest_list_tests
                OUTPUT_VARIABLE _list RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "Could not list the tests of ${EXE}")
endif()
string(REPLACE "\n" ";" _lines "${_list}")
set(_suites)
foreach(line IN LISTS _lines)
  if(line MATCHES "^([A-Za-z0-9_/]+)\\.")
    list(APPEND _suites "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(REMOVE_DUPLICATES _suites)
set(_out "")
foreach(s IN LISTS _suites)
  string(REPLACE "/" "_" _name "${s}")
  string(APPEND _out "add_test([=[${_name}]=] [=[${EXE}]=] [=[--gtest_filter=${s}.*]=])\n")
  string(APPEND _out "set_tests_properties([=[${_name}]=] PROPERTIES FIXTURES_REQUIRED ledravon_db TIMEOUT 1200 ENVIRONMENT_MODIFICATION [=[QT_QPA_PLATFORM=set:offscreen]=] WORKING_DIRECTORY [=[${WORK_DIR}]=])\n")
endforeach()
file(WRITE ${OUT}.tmp "${_out}")
file(RENAME ${OUT}.tmp ${OUT})
