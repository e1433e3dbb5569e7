include(${CMAKE_CURRENT_LIST_DIR}/contextloss.check.cmake)
