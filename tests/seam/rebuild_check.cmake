# cmake -DFIXTURE=... -DDIR=... -DGENERATOR=... -DCOMPILER=... -DMODULE=... -DCASES=... -DTEXT=... -P rebuild_check.cmake
# A build that passed checks again what a changed header opens: the fixture's
# clean case builds, its game header then includes SDL, and the next build
# must stop, and the one after it too (the refused object is not kept); with
# the header put back, it builds again.
file(REMOVE_RECURSE ${DIR})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${FIXTURE} -B ${DIR} -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${COMPILER}
                        -DVK_SEAM_MODULE=${MODULE} -DCASES=${CASES} -DTOOLCHAIN=desktop -DONLY=clean
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the fixture did not configure:\n${out}")
endif()
file(REAL_PATH ${DIR}/samples/clean/src/player/car_shape.h header)
file(READ ${header} clean_text)
set(refusal "src/player/my_car.cpp: includes /usr/include/SDL2/SDL.h: ${TEXT}")

# build WHAT: builds and checks it passes (WHAT "passes") or stops with the refusal.
function(build what)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${DIR} --target case_clean
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(FIND "${out}" "${refusal}" at)
  if(what STREQUAL "passes" AND NOT status EQUAL 0)
    message(FATAL_ERROR "the build should pass:\n${out}")
  elseif(what STREQUAL "stops" AND (status EQUAL 0 OR at EQUAL -1))
    message(FATAL_ERROR "the build should stop with \"${refusal}\" (it exited with ${status}):\n${out}")
  endif()
endfunction()

build(passes)
# Make's clock is the files' times: the change must come after the object.
execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1.1)
file(WRITE ${header} "${clean_text}#include <SDL2/SDL.h>\n")
build(stops)
build(stops)
execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1.1)
file(WRITE ${header} "${clean_text}")
build(passes)
