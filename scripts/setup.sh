#!/usr/bin/env bash
# Makes sure the Debian packages the build needs are there. As root it installs what is missing;
# otherwise it prints the one apt-get line to run.
#   scripts/setup.sh [--clang]    --clang: also clang with its sanitizer and libFuzzer runtimes and
#                                  the symbolizer that names the lines of a report
set -euo pipefail

# zipcmp, zipmerge and ziptool only because libzip's CMake package checks that they are there.
packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
  nlohmann-json3-dev libpugixml-dev libzip-dev libcairo2-dev libfreetype-dev libmp3lame-dev fonts-comfortaa
  zipcmp zipmerge ziptool
  libgtest-dev libgmock-dev libbenchmark-dev
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  default-jdk-headless xvfb
  android-libnativehelper-dev android-liblog-dev
)
for option in "$@"; do
  case $option in
    --clang) packages+=(clang libclang-rt-14-dev llvm-14) ;;
    *) echo "setup: unknown option $option" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
else
  echo "setup: missing packages; install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
