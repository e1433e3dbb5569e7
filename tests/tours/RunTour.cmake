# Plays one tour with the runner and checks what it left behind:
#   cmake -DRUNNER=... -DTOUR=... -DOUT=... [-DRUNNER_ARGS=...] [-DSCRIPT_OPTION=...] [-DEMULATOR=...]
#         -P RunTour.cmake
# SCRIPT_OPTION goes right before the tour (vexorine takes its script as "--script TOUR"); EMULATOR
# (a cross build's) goes before the runner.
# Fails when the runner fails, when the tour wrote no dump, or when any dump lists warnings
# (a missing asset or node on a tour is a fault of the asset pack or the game). A tour NAME.tour
# may come with NAME.check.cmake beside it, included with `dumps` (in name order) to check more.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
separate_arguments(extra UNIX_COMMAND "${RUNNER_ARGS}")
execute_process(COMMAND ${EMULATOR} ${RUNNER} ${extra} --out ${OUT} ${SCRIPT_OPTION} ${TOUR} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TOUR}: the runner exited with ${status}")
endif()

file(GLOB dumps ${OUT}/*.json)
if(NOT dumps)
  message(FATAL_ERROR "${TOUR}: the tour wrote no dump (end it with a dump command)")
endif()
set(failed FALSE)
foreach(dump ${dumps})
  file(READ ${dump} text)
  string(JSON count ERROR_VARIABLE bad LENGTH "${text}" warnings)
  if(bad)
    message(SEND_ERROR "${dump}: no readable \"warnings\" list: ${bad}")
    set(failed TRUE)
    continue()
  endif()
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON line GET "${text}" warnings ${i})
      message(SEND_ERROR "${dump}: ${line}")
    endforeach()
    set(failed TRUE)
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "${TOUR}: warnings in the dump")
endif()
get_filename_component(tour_dir ${TOUR} DIRECTORY)
get_filename_component(tour_name ${TOUR} NAME_WE)
if(EXISTS ${tour_dir}/${tour_name}.check.cmake)
  list(SORT dumps)
  include(${tour_dir}/${tour_name}.check.cmake)
endif()
message(STATUS "${TOUR}: played; shots and dumps in ${OUT}")
