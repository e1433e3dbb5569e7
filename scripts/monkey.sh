#!/usr/bin/env bash
# The monkey leg: random play of the sanitizer build (scripts/sanitize.sh builds it), a few seeds
# at the design window size and one at twice that, side by side; any report, warning or failed
# end check fails it.
#   scripts/monkey.sh [EVENTS] [SEEDS...]      default 100 events, seeds 1 2 3 (the large window
#                                              plays the first seed, with half the events)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
events=${1:-100}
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

playOne() {  # SIZE SEED EVENTS
    if "$runner" --size "$1" --seed "$2" --out "$out/$1-$2" --monkey "$3" > "$out/$1-$2.log" 2>&1; then
        echo "monkey $1 seed $2: $3 events, end check passed"
    else
        echo "monkey $1 seed $2: FAILED"
        tail -n 30 "$out/$1-$2.log"
        return 1
    fi
}
export -f playOne
export runner out
{
    for seed in "${seeds[@]}"; do echo "768x1024 $seed $events"; done
    echo "1536x2048 ${seeds[0]} $(( (events + 1) / 2 ))"
} | xargs -P "$(nproc)" -L 1 bash -c 'playOne "$@"' _
