#!/usr/bin/env bash
# Under a file size limit (ulimit -f) the runner is not killed by SIGXFSZ mid-write: a shot or a
# dump too big for the limit fails cleanly (exit 1, its line and why on stderr), leaves no partial
# file and the old file as it was.
#   WriteUnderFileSizeLimit.sh RUNNER
set -uo pipefail
runner=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
status=0
for write in "shot big.png" "dump big.json"; do
    mkdir -p "$dir/out"
    echo old > "$dir/out/${write#* }"
    printf 'wait 0.1\n%s\necho not reached\n' "$write" > "$dir/tour"
    # 1 KB: far less than either file; stdout and stderr go to pipes, which the limit spares.
    err=$( (ulimit -f 1; exec "$runner" --out "$dir/out" "$dir/tour") 2>&1 >/dev/null)
    got=$?
    if [ "$got" -ne 1 ]; then
        echo "$write: exit status $got, expected 1"; echo "$err"; status=1
    elif ! grep -q "line 2: cannot write" <<< "$err"; then
        echo "$write: no line on stderr"; echo "$err"; status=1
    fi
    left=$(ls -A "$dir/out")
    if [ "$left" != "${write#* }" ] || [ "$(cat "$dir/out/${write#* }")" != old ]; then
        echo "$write: the old file is not kept alone: $left"; status=1
    fi
    rm -rf "$dir/out"
done
exit $status
