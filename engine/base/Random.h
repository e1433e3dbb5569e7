#pragma once
#include <cstdint>

namespace engine {

// The shared random generator: the 48-bit linear congruential family of the C library's
// drand48/lrand48, kept in our own state so every platform gives the same sequence for a seed.
class Random {
public:
    // As srand48: the seed's low 32 bits become the high bits of the state, the rest 0x330E.
    static void seed(long value);
    // As drand48: uniform in [0, 1).
    static double nextDouble();
    // As lrand48: uniform in [0, 2^31).
    static long nextLong();
    // Uniform integer in [lo, hi] (inclusive).
    static int range(int lo, int hi);
    // Uniform float in [-1, 1), for variances.
    static float minusOneToOne();
};

}  // namespace engine
