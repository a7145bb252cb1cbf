# A context that fails to build ends the process with status 101 after exactly one line on
# standard error, before any window or display is needed.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY ${EXECUTABLE}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 20)
if(NOT status EQUAL 101)
  message(FATAL_ERROR "expected exit status 101, got ${status}; stderr: ${err}")
endif()
string(REGEX MATCHALL "\n" newlines "${err}")
list(LENGTH newlines lines)
if(NOT lines EQUAL 1 OR NOT err MATCHES "^failed to create the generated application context: version \"0\\.1\" is not a semantic version\n$")
  message(FATAL_ERROR "expected one line on standard error, got: [${err}]")
endif()
