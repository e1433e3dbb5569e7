# Cross-building for 64-bit ARM Linux (arm64) on a Debian machine, with the arm64 libraries from
# Debian's multiarch packages (libsdl2-dev:arm64 and the rest) and the results run under qemu-user.
# Picks the GNU cross compiler; the clang toolchain file includes this one for everything else.
#   cmake -S . -B build-arm64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
#         -DVEXORINE_ASSETGEN=<a vexorine-assets built for this machine>
# scripts/test-arm64.sh does all of it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(VEXORINE_TRIPLE aarch64-linux-gnu)

if(NOT CMAKE_C_COMPILER)
  set(CMAKE_C_COMPILER ${VEXORINE_TRIPLE}-gcc)
endif()
if(NOT CMAKE_CXX_COMPILER)
  set(CMAKE_CXX_COMPILER ${VEXORINE_TRIPLE}-g++)
endif()

# Multiarch keeps the arm64 libraries, their CMake packages and .pc files in
# /usr/lib/aarch64-linux-gnu beside the build machine's own, so no sysroot is needed: the
# library architecture steers every find_* call there, and pkg-config's cross wrapper reads the
# arm64 .pc files only.
set(CMAKE_LIBRARY_ARCHITECTURE ${VEXORINE_TRIPLE})
find_program(PKG_CONFIG_EXECUTABLE NAMES ${VEXORINE_TRIPLE}-pkg-config)

# CTest (and the test discovery at build time) run the arm64 programs through qemu-user. The
# loader and C library come from libc6:arm64, which the multiarch libraries bring along; qemu's
# -L /usr/aarch64-linux-gnu would pair the cross package's loader with that C library instead.
find_program(VEXORINE_QEMU NAMES qemu-aarch64 qemu-aarch64-static)
if(VEXORINE_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VEXORINE_QEMU})
endif()
