# As aarch64-linux-gnu.cmake, with clang targeting arm64 the way the Android NDK's clang does
# (--target), linking through the GNU cross binutils and libstdc++ of g++-aarch64-linux-gnu.
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET aarch64-linux-gnu)
set(CMAKE_CXX_COMPILER_TARGET aarch64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/aarch64-linux-gnu.cmake)
