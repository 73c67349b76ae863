# cmake -DEXPECT=succeeds|fails [-DTEXT=...] -P expect_outcome.cmake COMMAND ARGS...
# Runs the command and checks that it succeeds, or that it fails with TEXT in
# its output (so that it failed for the expected reason, not another one; runs
# of white space count as one space).
# The command is everything after the script's own name.
set(command "")
set(first 0)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE 1 ${last})
  if(first GREATER 0 AND i GREATER_EQUAL first)
    list(APPEND command "${CMAKE_ARGV${i}}")
  elseif(first EQUAL 0 AND CMAKE_ARGV${i} STREQUAL "-P")
    math(EXPR first "${i} + 2")
  endif()
endforeach()
if(NOT command)
  message(FATAL_ERROR "expect_outcome: no command given")
endif()

execute_process(COMMAND ${command} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
list(JOIN command " " shown)
if(EXPECT STREQUAL "succeeds")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "expected to succeed, but it exited with ${status}: ${shown}\n${out}")
  endif()
elseif(EXPECT STREQUAL "fails")
  if(status EQUAL 0)
    message(FATAL_ERROR "expected to fail, but it succeeded: ${shown}\n${out}")
  endif()
  # CMake's own messages wrap their lines: compare the words.
  string(REGEX REPLACE "[ \t\r\n]+" " " words "${out}")
  string(REGEX REPLACE "[ \t\r\n]+" " " text "${TEXT}")
  string(FIND "${words}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "failed, but without \"${TEXT}\": ${shown}\n${out}")
  endif()
else()
  message(FATAL_ERROR "expect_outcome: EXPECT must be succeeds or fails, not '${EXPECT}'")
endif()
