#!/usr/bin/env bash
# Compiles, without linking, what an Android build compiles differently: every source of
# hosts/jni against Android's own jni.h (Debian's android-libnativehelper-dev), and every source
# that says __ANDROID__ (the engine's log to logcat) against Android's log.h
# (android-libnativehelper-dev, android-liblog-dev). With GCC and clang, warnings as errors, as
# the NDK's clang would see them. No JDK is on the include path.
#   scripts/check-android.sh
# There is no Android C library here, so nothing is linked: the link against liblog stays with an
# NDK build.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh" --clang

cd "$root"
mapfile -t sources < <({ ls hosts/jni/*.cpp; grep -rl --include='*.cpp' '__ANDROID__' engine game hosts; } | sort -u)
# SDL's own headers come as on the desktop: the NDK build gets the same from SDL's source tree.
read -ra sdl <<<"$(pkg-config --cflags sdl2 SDL2_image SDL2_mixer)"
flags=(-std=c++20 -fsyntax-only -Wall -Wextra -Wpedantic -Werror -D__ANDROID__
       -isystem /usr/include/android/nativehelper -isystem /usr/include/android -I"$root" "${sdl[@]}")
status=0
for compiler in g++ clang++; do
  for src in "${sources[@]}"; do
    if ! "$compiler" "${flags[@]}" "$src"; then
      echo "check-android: $src does not compile with $compiler against Android's headers" >&2
      status=1
    fi
  done
done
[ $status -eq 0 ] && echo "check-android: ${#sources[@]} sources compile against Android's headers (g++, clang++)"
exit $status
