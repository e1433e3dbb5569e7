#!/usr/bin/env bash
# ThreadSanitizer over the JNI host: the engine, the game and hosts/jni built with clang and
# -fsanitize=thread, then the embedded-JVM tests of the entry points, frames on one thread while
# the host's other threads call in. Any report fails it. Only the test and what it links are built;
# the asset pack is the one another build already drew (build-sanitize/ or build/), else drawn here.
#   scripts/tsan.sh            build-tsan/
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-tsan"

"$root/scripts/setup.sh" --clang
# -O1: the build is most of this leg's time, and the tests are short.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_C_FLAGS=-O1 -DCMAKE_CXX_FLAGS=-O1 \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVEXORINE_TSAN=ON -DVEXORINE_WERROR=ON > /dev/null
targets=(test_jni)
if [ ! -e "$build/assets" ]; then
  for pack in "$root/build-sanitize/assets" "$root/build/assets"; do
    if [ -f "$pack/.stamp" ]; then ln -s "$pack" "$build/assets"; break; fi
  done
fi
[ -e "$build/assets" ] || targets+=(assets)
cmake --build "$build" --target "${targets[@]}"

# halt_on_error: the first report fails the run; tsan.supp lets go of the JVM's and Mesa's insides.
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:report_signal_unsafe=0:suppressions=$root/scripts/sanitizers/tsan.supp"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=1
cd "$build"
# The tests where more than one thread calls in.
ctest --output-on-failure -j"$(nproc)" -R '^JniEntryPointsTest\.(CallbacksPause|PauseAndResume|ATrimPurges)'
