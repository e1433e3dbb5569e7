#!/usr/bin/env bash
# Builds the game (Release, into build/) and starts it in a window.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$root/build" --target vexorine
exec "$root/build/hosts/desktop/vexorine" "$@"
