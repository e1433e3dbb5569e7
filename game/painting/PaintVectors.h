#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

// The brushes' vector types: GCC and clang vector extensions, so the loops are vector code at
// -O2 as at -O3 and on every target without relying on the auto-vectoriser. The baseline width
// is 16 bytes, one SSE2 or NEON register (wider generic vectors are lowered badly there); on
// x86-64 a second copy of each loop runs 32 bytes wide under AVX2 when the processor has it.
// The lanes are byte pairs or whole pixels and each brush treats every byte of a pixel alike, so
// nothing depends on the byte order.
namespace paintvec {

template <int B>
struct Lanes {
    typedef uint16_t Words __attribute__((vector_size(B)));   // byte pairs
    typedef uint32_t Pixels __attribute__((vector_size(B)));  // RGBA pixels
    typedef int32_t Ints __attribute__((vector_size(B)));
    typedef float Floats __attribute__((vector_size(B)));
    static constexpr size_t kBytes = B;
    static constexpr size_t kPixels = B / 4;
};
constexpr int kBaseline = 16;

// Unaligned loads and stores: spans start at any pixel. By reference, so that no function
// passes a vector wider than the baseline's registers by value.
template <class V>
inline void load(V& v, const void* p) {
    std::memcpy(&v, p, sizeof v);
}
template <class V>
inline void store(void* p, const V& v) {
    std::memcpy(p, &v, sizeof v);
}

#if defined(__x86_64__)
#define PAINT_AVX2_LOOPS 1
#define PAINT_AVX2 __attribute__((target("avx2")))
inline bool hasAvx2() {
    static const bool yes = __builtin_cpu_supports("avx2");
    return yes;
}
#endif

}  // namespace paintvec

// A loop body written once for any width: inlined into the baseline and the AVX2 copies.
#define PAINT_LANES_INLINE [[gnu::always_inline]] inline
