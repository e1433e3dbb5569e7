#!/usr/bin/env bash
# The runner ends cleanly on SIGTERM and on SIGINT: it stops within moments of the signal, in the
# middle of a long wait, with exit status 128 + the signal's number and the line it stopped on, and
# while it waits for its script on stdin.
#   StopOnSignal.sh RUNNER
set -uo pipefail
runner=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# Job control, so a background runner gets SIGINT as it would from a terminal.
set -m
status=0
for sig in TERM INT; do
    printf 'echo ready\nwait 100000\n' > "$dir/long.tour"
    out="$dir/$sig.out" err="$dir/$sig.err"
    "$runner" --out "$dir" "$dir/long.tour" > "$out" 2> "$err" &
    pid=$!
    # The signal goes only once the script plays (a busy machine may take a while to start it).
    for _ in $(seq 600); do grep -qs ready "$out" && break; sleep 0.1; done
    kill -s "$sig" "$pid"
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then
        echo "SIG$sig: the runner is still running 10 s later"
        kill -s KILL "$pid"
        status=1
        continue
    fi
    wait "$pid"
    got=$?
    want=$((128 + $(kill -l "$sig")))
    if [ "$got" -ne "$want" ]; then
        echo "SIG$sig: exit status $got, expected $want"; cat "$err"; status=1
    elif ! grep -q "line 2: stopped by signal" "$err"; then
        echo "SIG$sig: no line on stderr"; cat "$err"; status=1
    fi
done
# Waiting for its script on stdin (a pipe kept open, never written): the signal ends the wait,
# and the status says the runner was stopped, not that it played a script to its end.
for sig in TERM INT; do
    err="$dir/stdin-$sig.err" fifo="$dir/stdin-$sig"
    mkfifo "$fifo"
    "$runner" --out "$dir" - < "$fifo" > /dev/null 2> "$err" &
    pid=$!
    exec 3> "$fifo"
    # Past start-up, into the read (a start-up this slow only makes the check weaker).
    sleep 1
    kill -s "$sig" "$pid"
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then
        echo "SIG$sig on stdin: the runner is still running 10 s later"
        kill -s KILL "$pid"
        status=1
    else
        wait "$pid"
        got=$?
        want=$((128 + $(kill -l "$sig")))
        if [ "$got" -ne "$want" ]; then
            echo "SIG$sig on stdin: exit status $got, expected $want"; cat "$err"; status=1
        elif ! grep -q "stopped by signal" "$err"; then
            echo "SIG$sig on stdin: nothing on stderr"; cat "$err"; status=1
        fi
    fi
    exec 3>&-
done
exit $status
