#!/usr/bin/env bash
# Builds everything and runs every test (unit tests, tours, host checks). On CI (CI set) warnings
# are errors.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

"$root/scripts/setup.sh"
werror=OFF
if [ -n "${CI:-}" ]; then werror=ON; fi
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEXORINE_WERROR="$werror"
cmake --build "$root/build"
cd "$root/build"
ctest --output-on-failure -j"$(nproc)"
