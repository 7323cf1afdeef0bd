# The installation's generator run for real:
#   cmake -DMKINSTALL=<mkinstall> -DCONTENT=<content> -DGAME=<game folder> -DWORK=<scratch folder> -P installer_check.cmake
# --only draws the one picture asked for, the same as the whole run drew it,
# and writes nothing else; a catalogue that names what no drawer knows, or an
# id it does not hold, fails with a message that names the entry, before
# anything is written.
foreach(var MKINSTALL CONTENT GAME WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "installer_check: ${var} not given")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

execute_process(COMMAND ${MKINSTALL} --only 3212 --only 1125 ${CONTENT} ${WORK}/one
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "--only gave ${rc}: ${err}")
endif()
file(GLOB_RECURSE written RELATIVE ${WORK}/one ${WORK}/one/*)
list(SORT written)
if(NOT written STREQUAL "data/1125.asf;data/3212.asf")
  message(FATAL_ERROR "--only 3212 --only 1125 wrote '${written}'")
endif()
foreach(id 3212 1125)
  file(SHA256 ${WORK}/one/data/${id}.asf alone)
  file(SHA256 ${GAME}/data/${id}.asf whole)
  if(NOT alone STREQUAL whole)
    message(FATAL_ERROR "--only drew ${id} otherwise than the whole installation")
  endif()
endforeach()

# A catalogue with one slip each: "what|catalogue|message". Every other table
# stays valid, so the message must come from the slip.
set(scene [=["0001": {"name": "x", "kind": "office", "time": "day"}]=])
set(portrait [=["1001": {"name": "x", "color": "#2c4a8a", "hair": "#2a2320", "mood": "normal"}]=])
set(event [=["2011": {"title": "x", "motif": "city_dawn"}]=])
set(iface [=["8000": {"name": "x", "kind": "black"}]=])
set(cases
  [=[scene kind|{"scenes": {"0001": {"name": "x", "kind": "offfice", "time": "day"}}, "portraits": {@portrait@}, "events": {@event@}, "interface": {@iface@}}|scenes 0001 has the unknown kind "offfice"]=]
  [=[scene time|{"scenes": {"0001": {"name": "x", "kind": "office", "time": "noon"}}, "portraits": {@portrait@}, "events": {@event@}, "interface": {@iface@}}|scenes 0001 has the unknown time "noon"]=]
  [=[portrait mood|{"scenes": {@scene@}, "portraits": {"1001": {"name": "x", "color": "#2c4a8a", "hair": "#2a2320", "mood": "grumpy"}}, "events": {@event@}, "interface": {@iface@}}|portraits 1001 has the unknown mood "grumpy"]=]
  [=[event motif|{"scenes": {@scene@}, "portraits": {@portrait@}, "events": {"2011": {"title": "x", "motif": "citydawn"}}, "interface": {@iface@}}|events 2011 has the unknown motif "citydawn"]=]
  [=[interface kind|{"scenes": {@scene@}, "portraits": {@portrait@}, "events": {@event@}, "interface": {"8000": {"name": "x", "kind": "blak"}}}|interface 8000 has the unknown kind "blak"]=]
  [=[unknown id|{"scenes": {@scene@}, "portraits": {@portrait@}, "events": {@event@}, "interface": {@iface@}}|has no picture 3212]=]
)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 what)
  list(GET fields 1 catalogue)
  list(GET fields 2 expected)
  string(CONFIGURE "${catalogue}" catalogue @ONLY)
  set(dir ${WORK}/slip)
  file(REMOVE_RECURSE ${dir})
  file(WRITE ${dir}/content/pictures.json "${catalogue}")
  set(args ${dir}/content ${dir}/out)
  if(what STREQUAL "unknown id")
    set(args --only 3212 ${args})
  endif()
  execute_process(COMMAND ${MKINSTALL} ${args} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 1)
    message(FATAL_ERROR "${what}: the generator ended with ${rc}, not 1: ${err}")
  endif()
  string(FIND "${err}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${what}: no '${expected}' in: ${err}")
  endif()
  if(EXISTS ${dir}/out)
    message(FATAL_ERROR "${what}: the generator wrote into the installation before it failed")
  endif()
endforeach()
