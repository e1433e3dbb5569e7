#!/usr/bin/env bash
# The monkey leg: random play of the sanitizer build (scripts/sanitize.sh builds it) for a few
# seeds at two window sizes; any report, warning or failed end check fails it.
#   scripts/monkey.sh [EVENTS] [SEEDS...]      default 300 events, seeds 1 2 3
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
events=${1:-300}
shift || true
seeds=("$@")
[ ${#seeds[@]} -gt 0 ] || seeds=(1 2 3)
runner="${MONKEY_RUNNER:-$root/build-sanitize/hosts/headless/vexorine-headless}"
if [ ! -x "$runner" ]; then
    echo "monkey: no sanitizer build at $runner (scripts/sanitize.sh makes it)" >&2
    exit 2
fi
source "$root/scripts/sanitizers/environment.sh" "$root/build-sanitize"
out="$root/build-sanitize/monkey"
mkdir -p "$out"
status=0
for size in 768x1024 1536x2048; do
    for seed in "${seeds[@]}"; do
        if "$runner" --size "$size" --seed "$seed" --out "$out" --monkey "$events" > "$out/$size-$seed.log" 2>&1; then
            echo "monkey $size seed $seed: $events events, end check passed"
        else
            echo "monkey $size seed $seed: FAILED"
            tail -n 30 "$out/$size-$seed.log"
            status=1
        fi
    done
done
exit $status
