#!/usr/bin/env bash
# Fuzzes every loader of outside input (layout, skeleton, atlas, particle definition, PNG,
# settings, runner script, the asset archive) with libFuzzer for SECONDS each (default 60), under AddressSanitizer
# (leaks included) and UndefinedBehaviorSanitizer. Fails on any crash, report, leak, time-out or
# allocation over the limits below. Seeds: files of the generated asset pack, tests/fuzz/seeds/
# and the tours. What a target finds lands in fuzz/artifacts/ of the build used (below).
#   scripts/fuzz.sh [SECONDS]        FUZZ_JOBS=N fuzzes N targets at once (default: the cores)
#   FUZZ_TARGETS="png layout"        only those
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds=${1:-60}
jobs=${FUZZ_JOBS:-$(nproc)}
targets=${FUZZ_TARGETS:-"layout skeleton atlas particle png settings script archive"}
# The sanitizer leg's build carries the fuzzer's coverage (scripts/sanitize.sh): when it is there,
# only the targets are linked in it; else a build of its own.
build="${FUZZ_BUILD:-}"
if [ -z "$build" ]; then
    build="$root/build-fuzz"
    if grep -qs '^VEXORINE_FUZZ:BOOL=ON' "$root/build-sanitize/CMakeCache.txt"; then build="$root/build-sanitize"; fi
fi
work="$build/fuzz"

"$root/scripts/setup.sh" --clang
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
        -DCMAKE_CXX_COMPILER=clang++ -DVEXORINE_FUZZ=ON -DVEXORINE_WERROR=ON > /dev/null
fi
# The pack is only seed material: one built by another leg will do, else this build makes its own.
assets="${VEXORINE_ASSETS:-$root/build/assets}"
if [ ! -f "$assets/kaichang.json" ]; then
    cmake --build "$build" --target fuzzers assets
    assets="$build/assets"
else
    cmake --build "$build" --target fuzzers
fi

seedsOf() {
    # The faults found so far, kept as seeds so a new fuzzer starts from them.
    [ -d "$root/tests/fuzz/seeds/$1" ] && ls "$root/tests/fuzz/seeds/$1"/*
    case $1 in
        layout) ls "$assets"/*.csb ;;
        skeleton) ls "$assets"/*.json ;;
        atlas) ls "$assets"/*.atlas ;;
        particle) ls "$assets"/*.plist ;;
        # The smallest pictures: whole PNGs of every kind the pack has, quick to mutate.
        png) ls -S "$assets"/*.png | tail -n 24 ;;
        script) ls "$root"/tests/tours/*.tour ;;
        archive) archiveSeeds ;;
    esac
}

# Small zips of a few pack files as an APK holds them (under assets/): one stored, one deflated.
archiveSeeds() {
    local made="$work/made/archive" small
    rm -rf "$made"
    mkdir -p "$made/assets"
    small=$(ls -S "$assets"/*.png | tail -n 1)
    cp "$small" "$assets/kaichang.json" "$made/assets/"
    ziptool -n "$made/stored.zip" add_file assets/a.png "$small" 0 0 set_file_compression 0 store 0 \
        add assets/b.json '{"a": [1, 2]}' set_file_compression 1 store 0 > /dev/null
    (cd "$made" && cmake -E tar cf deflated.zip --format=zip assets)
    ls "$made"/*.zip
}

fuzzOne() {
    local name=$1 seeds="$work/seeds/$1" corpus="$work/corpus/$1"
    rm -rf "$seeds"
    mkdir -p "$seeds" "$corpus" "$work/artifacts"
    seedsOf "$name" | while read -r f; do cp "$f" "$seeds/"; done
    # Any one allocation over 256 MB, or 2 GB in all, is a fault: no loader needs that much
    # for a file of a few kilobytes. An input is a hang after a minute (a loaded machine made
    # 10 s inputs of inputs that replay in 0.05 s).
    if "$build/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 \
        -malloc_limit_mb=256 -print_final_stats=1 -artifact_prefix="$work/artifacts/$name-" \
        "$corpus" "$seeds" > "$work/$name.log" 2>&1; then
        echo "fuzz $name: clean, $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/$name.log" | grep -o '[0-9]*$') runs in ${seconds} s"
    else
        echo "fuzz $name: FAILED (log: $work/$name.log)"
        grep -E 'ERROR|SUMMARY|Test unit written|runtime error' "$work/$name.log" | head -20
        return 1
    fi
}

export -f fuzzOne seedsOf archiveSeeds
export build work seconds assets root
printf '%s\n' $targets | xargs -P "$jobs" -I{} bash -c 'fuzzOne {}'
