#!/usr/bin/env bash
# Cross-builds the engine, the game, libvexorine, the hosts and the GoogleTest suites for 64-bit
# ARM (arm64) in build-arm64/, with Debian's cross compilers and the arm64 libraries of Debian
# multiarch, and runs the suites under qemu-user through CTest, ending with CTest's summary.
#
#   scripts/test-arm64.sh [--clang] [--suites engine,painting] [--library] [--jobs N]
#     --clang    clang --target=aarch64-linux-gnu (as the Android NDK's compiler) instead of
#                aarch64-linux-gnu-g++, in build-arm64-clang/
#     --suites   only these GoogleTest suites, by family: all, engine (test_engine_*), painting
#                (test_game_painting), or a suite's name without test_ (game_rooms_craft): builds
#                and runs their test programs alone, without the tours; CI's leg
#     --library  first, the library-only build an Android app makes (VEXORINE_LIBRARY_ONLY, in
#                build-arm64-lib/ or build-arm64-clang-lib/): engine, game and libvexorine alone,
#                SDL and libzip as CMake packages, no pkg-config, jni.h from Android's own copy
#                (android-libnativehelper-dev) and no JDK on the include path
#     --jobs N   build and test jobs (default: the number of cores)
#
# Left out on arm64, since the build machine cannot give them what they need:
#   test_jni, jni_host_full, jni_host_trimmed   they need a JVM for arm64 (the native build runs them)
#   desktop_window_xvfb, desktop_window_tour_xvfb, desktop_quiet_without_sound
#                                               they need a window on an X server
# The tours (tour_*) and desktop_without_display run too, through the emulator; they play whole
# visits and take some thirty times as long as on the build machine (up to about 20 minutes each),
# which is why CI runs the suites alone (--suites all).
# The asset pack is drawn by a vexorine-assets built for this machine (build/, else build-arm64/native): the
# pack is the same for every target and its generator has to run where the build runs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-arm64"
toolchain="$root/cmake/aarch64-linux-gnu.cmake"
suites=""
library=""
jobs="$(nproc)"
while [ $# -gt 0 ]; do
  case "$1" in
    --clang) toolchain="$root/cmake/aarch64-linux-gnu-clang.cmake"; build="$root/build-arm64-clang"; shift ;;
    --suites) suites="$2"; shift 2 ;;
    --library) library=1; shift ;;
    --jobs) jobs="$2"; shift 2 ;;
    *) echo "test-arm64: unknown option $1" >&2; exit 2 ;;
  esac
done

# The build machine's packages (the asset generator, cmake, ninja, the JDK's JNI headers).
"$root/scripts/setup.sh"

# The cross compilers, qemu-user, ccache, and the arm64 libraries; Mesa's EGL and drivers give the
# engine's renderer its offscreen surface under emulation, as on the build machine.
cross=(g++-aarch64-linux-gnu qemu-user ccache)
[ "${toolchain##*-}" = "clang.cmake" ] && cross+=(clang)
arm64=(
  libc6:arm64 libsdl2-dev:arm64 libsdl2-image-dev:arm64 libsdl2-mixer-dev:arm64
  libjack-dev:arm64 libpugixml-dev:arm64 libzip-dev:arm64 libgtest-dev:arm64 libgmock-dev:arm64 libbenchmark-dev:arm64
  libegl1:arm64 libegl-mesa0:arm64 libgles2:arm64 libgl1-mesa-dri:arm64 libegl-dev:arm64 libgles-dev:arm64
)
# libjack-dev:arm64 is named because SDL_mixer's -dev package accepts either JACK and apt would
# otherwise pick the one that cannot sit beside the build machine's.
missing=()
for p in "${cross[@]}" "${arm64[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "test-arm64: missing packages; install them with:" >&2
    echo "  sudo dpkg --add-architecture arm64 && sudo apt-get update" >&2
    echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  echo "test-arm64: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then dpkg --add-architecture arm64; fi
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

werror=OFF
if [ -n "${CI:-}" ]; then werror=ON; fi

# The generator, for this machine: the native build's (scripts/test.sh) when there is one, else
# one of its own.
native="$root/build"
if [ ! -f "$native/CMakeCache.txt" ] || grep -qs '^CMAKE_CROSSCOMPILING:' "$native/CMakeCache.txt"; then
  native="$build/native"
  cmake -S "$root" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$native" --target vexorine-assets -j"$jobs"
assetgen="$native/tools/assetgen/vexorine-assets"

# Both builds compile through ccache, with its cache in build-arm64/: the engine's and the game's
# objects are built with the same flags in the library-only build and in the full one, so the
# second takes them from the first instead of compiling them again.
mkdir -p "$build"
export CCACHE_DIR="$build/ccache"
launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

if [ -n "$library" ]; then
  lib="$build-lib"
  jni=/usr/include/android/nativehelper
  cmake -S "$root" -B "$lib" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEXORINE_WERROR="$werror" \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DVEXORINE_LIBRARY_ONLY=ON -DVEXORINE_JNI_INCLUDE_DIR="$jni" \
        -DVEXORINE_ASSETGEN="$assetgen" "${launcher[@]}" >/dev/null
  cmake --build "$lib" -j"$jobs"
  # What the build is for, and what it must leave out.
  readelf -h "$lib/hosts/jni/libvexorine.so" | grep -q AArch64 || { echo "test-arm64: no arm64 libvexorine.so" >&2; exit 1; }
  [ -f "$lib/assets/kaichang.json" ] || { echo "test-arm64: the library-only build drew no pack" >&2; exit 1; }
  if grep -q '/usr/lib/jvm' "$lib/compile_commands.json" || ! grep -q -- "-I$jni\|-isystem $jni" "$lib/compile_commands.json"; then
    echo "test-arm64: the library-only build must take jni.h from $jni and no JDK" >&2; exit 1
  fi
  if grep -q '__pkg_config_checked_\|pkgcfg_lib_' "$lib/CMakeCache.txt"; then
    echo "test-arm64: the library-only build looked at pkg-config" >&2; exit 1
  fi
  targets="$(ninja -C "$lib" -t targets all)"
  for left in vexorine-headless vexorine-bench vexorine vexorine_runner test_engine_base; do
    if grep -q "^$left: phony" <<<"$targets"; then echo "test-arm64: the library-only build made $left" >&2; exit 1; fi
  done
  echo "test-arm64: library-only build: $(cd "$lib" && ls hosts/jni/libvexorine.so engine/libengine.a game/libgame.a | tr '\n' ' ')"
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEXORINE_WERROR="$werror" \
      -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DVEXORINE_ASSETGEN="$assetgen" "${launcher[@]}"

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
cd "$build"
if [ -z "$suites" ]; then
  cmake --build . -j"$jobs"
  ctest --output-on-failure -j"$jobs"
else
  # Only the named families' test programs (and the pack they read), and only their tests.
  targets=(assets)
  labels=()
  IFS=, read -ra families <<<"$suites"
  for family in "${families[@]}"; do
    case "$family" in
      all) pattern='^test_' ;;
      engine) pattern='^test_engine_' ;;
      painting) pattern='^test_game_painting$' ;;
      *) pattern="^test_${family}\$" ;;
    esac
    mapfile -t found < <(ninja -t targets all | sed -n 's/^\(test_[a-z_]*\): phony$/\1/p' | grep -E "$pattern" || true)
    if [ ${#found[@]} -eq 0 ]; then echo "test-arm64: no suite matches $family" >&2; exit 2; fi
    targets+=("${found[@]}")
    labels+=("${pattern}")
  done
  cmake --build . -j"$jobs" --target "${targets[@]}"
  ctest --output-on-failure -j"$jobs" -L "$(IFS='|'; echo "${labels[*]}")"
fi
ccache --show-stats | grep -i 'hits\|misses' || true
