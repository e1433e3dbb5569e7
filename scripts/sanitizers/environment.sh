# Sourced by the sanitizer legs with the build folder: every report stops the program and fails
# its test; leaks are reported at exit; the symbolizer names the lines.
#   source scripts/sanitizers/environment.sh BUILD
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# intercept_tls_get_addr=0: the dynamic TLS of the libraries the GL driver loads is not followed.
# clang 14's record of it goes wrong on this C library ("Can't guess glibc version"), and the leak
# check then reads a range near address 0 and crashes after the test has passed. Our own code
# is linked in, and its thread-locals are static TLS, which is still scanned.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:detect_stack_use_after_return=1:strict_string_checks=1:intercept_tls_get_addr=0"
export LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export ASAN_SYMBOLIZER_PATH="$(command -v llvm-symbolizer-14 || command -v llvm-symbolizer || true)"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# The GL driver starts no thread of its own: it rasterises on the drawing thread and keeps no shader
# cache (whose writer is another thread). A driver thread that ends as the process exits (a
# renderer destroyed last) races LeakSanitizer's exit check, whose tracer can then crash ("Tracer
# caught signal 11") and fail a test that passed. One thread each is also what legs run side by
# side on few cores want.
export LP_NUM_THREADS=0 MESA_SHADER_CACHE_DISABLE=true
shim="$(cd "$1" && pwd)/keep-loaded.so"
if [ ! -s "$shim" ] || [ "$here/keep-loaded.c" -nt "$shim" ]; then
    # Built aside and moved into place: legs started together never preload half a file.
    cc -shared -fPIC -o "$shim.$$" "$here/keep-loaded.c" && mv -f "$shim.$$" "$shim"
fi
export LD_PRELOAD="$shim"
