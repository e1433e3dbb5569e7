#!/usr/bin/env bash
# The clang leg: the whole project built with clang, AddressSanitizer and UndefinedBehaviorSanitizer,
# warnings as errors; then the unit tests and the tours under them. The build carries the fuzzer's
# coverage too, so the fuzz leg (scripts/fuzz.sh) only links its targets here. Any report fails it, leaks
# included; only what lies in the system's GL driver is suppressed (scripts/sanitizers/lsan.supp).
# The JVM host tests (the GL view test host among them) and the desktop window tests stay with the
# GCC leg (a JVM cannot load an AddressSanitizer library it did not start with); so this build
# makes neither test_jni nor test_jni_glview, nor the benchmark (bench/), which runs nowhere here.
# The asset pack is drawn by the native build's generator (build/, which scripts/test.sh leaves)
# when there is one: the pack is the same, and the generator itself is no part of what runs here.
# Without build/, this build compiles a generator of its own.
#   scripts/sanitize.sh            build-sanitize/, jobs: the machine's cores
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-sanitize"

"$root/scripts/setup.sh" --clang
assetgen=""
native="$root/build"
if [ -f "$native/CMakeCache.txt" ] && ! grep -qs '^CMAKE_CROSSCOMPILING:\|^VEXORINE_SANITIZE:BOOL=ON\|^VEXORINE_FUZZ:BOOL=ON\|^VEXORINE_ASSETGEN:FILEPATH=.' "$native/CMakeCache.txt"; then
    # Brought up to date first, so the pack is the one this tree draws.
    cmake --build "$native" --target vexorine-assets
    assetgen="$native/tools/assetgen/vexorine-assets"
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DVEXORINE_SANITIZE=ON -DVEXORINE_FUZZ=ON -DVEXORINE_WERROR=ON \
    -DVEXORINE_TOUR_SIZES=384x512 -DVEXORINE_ASSETGEN="$assetgen" > /dev/null
cmake --build "$build"
source "$root/scripts/sanitizers/environment.sh" "$build"
cd "$build"
# The tours play at half the design size here (the same layouts and code, a quarter of the pixels
# to rasterise), on the SDL backend; the GCC leg plays them at the design size and a phone's and on
# the GLES 2 backend too (the lost-context tours still play here), and the spa tour again from the
# zipped pack (the archive reader has its unit tests and fuzz target here).
log="$build/sanitize-ctest.log"
status=0
ctest --output-on-failure -j"$(nproc)" -E '^(desktop_window|desktop_quiet|jni_host|Jni|GlViewHost|tour_.*_[0-9]+x[0-9]+$|tour_.*_gles2$|tour_spa_archive$)' \
    2>&1 | tee "$log" || status=$?
[ "$status" -eq 0 ] && exit 0
# LeakSanitizer's own crash at exit ("Tracer caught signal 11", then "LeakSanitizer has
# encountered a fatal error") says nothing of the program: the test had passed and no check was
# made. When that is all that failed, those tests play once more, and must pass then.
failed=$(grep -c . Testing/Temporary/LastTestsFailed.log 2>/dev/null || true)
crashed=$(grep -c 'LeakSanitizer has encountered a fatal error' "$log" || true)
if [ "${failed:-0}" -gt 0 ] && [ "${failed:-0}" -eq "${crashed:-0}" ]; then
    echo "sanitize: $failed test(s) lost to LeakSanitizer's own crash at exit; playing them once more"
    ctest --output-on-failure --rerun-failed
else
    exit "$status"
fi
