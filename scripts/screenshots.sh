#!/usr/bin/env bash
# Writes the README's screenshots into docs/screenshots/: docs/screenshots/rooms.tour played at
# 768x1024, 1080x1920 and 1536x2048; each shot NAME is kept as NAME-WxH.png, scaled to 512 pixels
# high so the repository stays small, NAME-sheet.png shows it at the three sizes side by side, and
# the 768x1024 shots of the start scene, the street and the makeup room are the README's own
# start.png, street.png and makeup.png. Run it after a change that shows on screen.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
[ -f "$build/build.ninja" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --target vexorine-headless vexorine-assets
runner="$build/hosts/headless/vexorine-headless"
assets="$build/tools/assetgen/vexorine-assets"
out="$root/docs/screenshots"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

sizes=(768x1024 1080x1920 1536x2048)
for size in "${sizes[@]}"; do
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$runner" --size "$size" --out "$work/$size" "$out/rooms.tour" >/dev/null
done
for shot in "$work/768x1024"/*.png; do
  name="$(basename "$shot" .png)"
  sheet=()
  for size in "${sizes[@]}"; do
    "$assets" --shrink "$out/$name-$size.png" 512 "$work/$size/$name.png"
    sheet+=("$out/$name-$size.png")
  done
  "$assets" --sheet "$out/$name-sheet.png" --cell 360 "${sheet[@]}"
done
for name in start street makeup; do cp "$out/$name-768x1024.png" "$out/$name.png"; done
echo "screenshots: $out"
