# A real start of the built game that ends by itself:
#   cmake -DPROGRAM=<oxtquandrel> -DVERSION=<x.y> -DWORK=<scratch folder> -P start_check.cmake
# --version answers; --check-content checks the content of the sources;
# --game-folder with --smoke-save, started from another
# folder, creates the game folder with its first records, saves slot 2 there,
# writes conf.asf there at close and leaves the working directory alone. Bad
# arguments and a game folder that cannot be made end the program with a
# message before anything is written.
foreach(var PROGRAM VERSION WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "start_check: ${var} not given")
  endif()
endforeach()

execute_process(COMMAND ${PROGRAM} --version OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^oxtquandrel ${VERSION}\n$")
  message(FATAL_ERROR "--version gave ${rc}: '${out}'")
endif()

# --check-content reads the sources' content without a window.
if(DEFINED CONTENT)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=QT_QPA_PLATFORM --unset=DISPLAY --unset=WAYLAND_DISPLAY
                          ${PROGRAM} --check-content ${CONTENT} OUTPUT_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "content is clean")
    message(FATAL_ERROR "--check-content gave ${rc}: '${out}'")
  endif()
  execute_process(COMMAND ${PROGRAM} --check-content ${CONTENT}/none OUTPUT_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 2)
    message(FATAL_ERROR "--check-content of no folder gave ${rc}: '${out}'")
  endif()
endif()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/elsewhere)
execute_process(COMMAND ${PROGRAM} --game-folder ../folder --smoke-save 2
                WORKING_DIRECTORY ${WORK}/elsewhere RESULT_VARIABLE rc TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the smoke start ended with ${rc}")
endif()

set(start "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,12,0,0,1,0\r\n")
set(empty "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,12,20,0,1,0\r\n")
foreach(check "dat2.asf=${start}" "dat1.asf=${empty}" "dat3.asf=${empty}" "conf.asf=255\r\n" "cgs/46.asf=0\r\n")
  string(FIND "${check}" "=" eq)
  string(SUBSTRING "${check}" 0 ${eq} name)
  math(EXPR from "${eq} + 1")
  string(SUBSTRING "${check}" ${from} -1 expected)
  if(NOT EXISTS ${WORK}/folder/${name})
    message(FATAL_ERROR "${name} was not written into the game folder")
  endif()
  # Compared as bytes: a text read would drop the CR of the line end.
  file(READ ${WORK}/folder/${name} content HEX)
  string(HEX "${expected}" expected)
  if(NOT content STREQUAL expected)
    message(FATAL_ERROR "${name} holds the bytes ${content}, not ${expected}")
  endif()
endforeach()
file(GLOB flags ${WORK}/folder/cgs/*.asf)
list(LENGTH flags count)
if(NOT count EQUAL 46)
  message(FATAL_ERROR "${count} gallery flags instead of 46")
endif()
file(GLOB strays ${WORK}/elsewhere/*)
if(strays)
  message(FATAL_ERROR "written into the working directory: ${strays}")
endif()

# Bad arguments: a message, a failure status, no game folder.
file(WRITE ${WORK}/a-file "kept\n")
foreach(args "--smoke-save;4" "--smoke-save;two" "--game-folder" "--game-folder;" "stray" "--game-folder;${WORK}/a-file/sub;--smoke-save;1")
  execute_process(COMMAND ${PROGRAM} ${args}
                  WORKING_DIRECTORY ${WORK}/elsewhere RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 60)
  if(rc EQUAL 0 OR NOT err MATCHES "oxtquandrel: ")
    message(FATAL_ERROR "'${args}' ended with ${rc} and said '${err}'")
  endif()
endforeach()
file(GLOB strays ${WORK}/elsewhere/*)
file(READ ${WORK}/a-file kept)
if(strays OR NOT kept STREQUAL "kept\n")
  message(FATAL_ERROR "a refused start wrote ${strays} or changed a-file")
endif()
