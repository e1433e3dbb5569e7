# cmake -DXVFB_RUN=... -DGAME=.../vexorine -DOUT=... -P DesktopWindow.cmake
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24" ${GAME} --quit-after 2 --shot ${OUT}/window.png
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "vexorine under Xvfb exited with ${status}:\n${out}\n${err}")
endif()
if(NOT EXISTS ${OUT}/window.png)
  message(FATAL_ERROR "vexorine under Xvfb wrote no frame")
endif()
message(STATUS "window frame: ${OUT}/window.png")
