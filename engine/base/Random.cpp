/*
 * Advances one process-wide state by one step per draw, so all callers share a single sequence and
 * the order of their calls affects the results.
 */
#include "engine/base/Random.h"

namespace engine {
namespace {

constexpr uint64_t kMask = (uint64_t{1} << 48) - 1;
uint64_t g_state = 0x1234ABCD330EULL;

uint64_t step() {
    g_state = (g_state * 0x5DEECE66DULL + 0xB) & kMask;
    return g_state;
}

}  // namespace

void Random::seed(long value) {
    g_state = ((static_cast<uint64_t>(static_cast<uint32_t>(value)) << 16) | 0x330E) & kMask;
}

double Random::nextDouble() { return static_cast<double>(step()) / static_cast<double>(uint64_t{1} << 48); }

// Dropping 17 of the 48 bits keeps the upper 31.
long Random::nextLong() { return static_cast<long>(step() >> 17); }

int Random::range(int lo, int hi) {
    // Returns without drawing, so the sequence does not advance.
    if (hi <= lo) return lo;
    return lo + static_cast<int>(nextDouble() * (static_cast<double>(hi) - lo + 1));
}

float Random::minusOneToOne() { return static_cast<float>(nextDouble() * 2.0 - 1.0); }

}  // namespace engine
