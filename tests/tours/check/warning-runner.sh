#!/bin/sh
# Stands in for the runner: writes a dump with one warning into --out, so the tour check can be
# shown to fail on it.
while [ $# -gt 0 ]; do
  case "$1" in
    --out) out="$2"; shift 2 ;;
    *) shift ;;
  esac
done
printf '{"warnings": ["missing asset: nothing.png"]}\n' > "$out/check.json"
