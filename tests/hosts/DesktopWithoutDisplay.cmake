# cmake -DGAME=.../vexorine [-DEMULATOR=...] -P DesktopWithoutDisplay.cmake
# The demo plays at half the design size, the same shape: what is checked here is that a game
# without a display plays it headless and says where its pictures go (the tours play it at the
# design size and at a phone's).
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY ${EMULATOR} ${GAME} --size 384x512
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "${out}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "vexorine without a display exited with ${status}:\n${err}")
endif()
string(REGEX MATCH "screenshots go to ([^\n]+)" named "${out}")
if(NOT named)
  message(FATAL_ERROR "vexorine did not name its screenshot folder:\n${out}")
endif()
file(GLOB shots ${CMAKE_MATCH_1}/*.png)
if(NOT shots)
  message(FATAL_ERROR "no screenshots in ${CMAKE_MATCH_1}")
endif()
