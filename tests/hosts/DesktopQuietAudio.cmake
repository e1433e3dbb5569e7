# cmake -DXVFB_RUN=... -DGAME=.../vexorine -DOUT=... -P DesktopQuietAudio.cmake
# Run with SDL_AUDIODRIVER=alsa: on a machine without a sound card the game says once that it
# plays silent and nothing else (none of ALSA's own lines); with a card it says nothing.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24" ${GAME} --quit-after 1
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "vexorine under Xvfb exited with ${status}:\n${out}\n${err}")
endif()
string(STRIP "${err}" said)
if(said STREQUAL "" OR said STREQUAL "vexorine: no sound device, so the game plays silent")
  message(STATUS "audio: '${said}'")
else()
  message(FATAL_ERROR "more than one quiet line about the sound device:\n${err}")
endif()
