#include "game/painting/DrawCoverManager.h"

#include <cmath>
#include <cstdlib>

#include "game/painting/PaintVectors.h"

namespace {

// Distance from the centre as the brush measures it: exact along the axes, otherwise the square
// root in single precision, truncated.
int64_t coverDistance(int64_t dx, int64_t dy) {
    if (dx == 0) return std::llabs(dy);
    if (dy == 0) return std::llabs(dx);
    const uint64_t ax = static_cast<uint64_t>(std::llabs(dx)), ay = static_cast<uint64_t>(std::llabs(dy));
    return static_cast<int64_t>(std::sqrt(static_cast<float>(ax * ax + ay * ay)));
}

// The source's share k at distance d, or -1 where the brush does not reach.
float coverWeight(int r, int64_t d) {
    if (r <= 0 || d > r) return -1;
    return static_cast<float>(r - d) / static_cast<float>(r) * 0.2f;
}

uint8_t coverChannel(uint8_t canvas, uint8_t source, float share, float keep) {
    return static_cast<uint8_t>(static_cast<int>(static_cast<float>(canvas) * keep + static_cast<float>(source) * share));
}

// A vector of pixels at a time: each channel is taken out of the pixel lanes as a 32-bit
// integer, blended in single precision as coverChannel does, and put back. Every channel of a
// pixel has the same weights, so one weight lane serves all four whatever the byte order.
// Returns how many pixels it did (whole vectors).
template <int B>
PAINT_LANES_INLINE size_t coverLanes(uint8_t* canvas, const uint8_t* source, const float* share, const float* keep,
                                     size_t pixels) {
    using L = paintvec::Lanes<B>;
    using Pixels = typename L::Pixels;
    using Floats = typename L::Floats;
    using Ints = typename L::Ints;
    size_t i = 0;
    for (; i + L::kPixels <= pixels; i += L::kPixels) {
        Pixels c, s;
        Floats k, q;
        paintvec::load(c, canvas + i * 4);
        paintvec::load(s, source + i * 4);
        paintvec::load(k, share + i);
        paintvec::load(q, keep + i);
        Pixels out = {};
        auto channel = [&](int shift) {
            const Floats cf = __builtin_convertvector(reinterpret_cast<Ints>((c >> shift) & 0xFF), Floats);
            const Floats sf = __builtin_convertvector(reinterpret_cast<Ints>((s >> shift) & 0xFF), Floats);
            const Pixels mixed = reinterpret_cast<Pixels>(__builtin_convertvector(cf * q + sf * k, Ints));
            out |= (mixed & 0xFF) << shift;
        };
        // Written out, not looped: -O2 does not unroll a loop over the channels.
        channel(0);
        channel(8);
        channel(16);
        channel(24);
        paintvec::store(canvas + i * 4, out);
    }
    return i;
}

#ifdef PAINT_AVX2_LOOPS
PAINT_AVX2 size_t coverLanesAvx2(uint8_t* canvas, const uint8_t* source, const float* share, const float* keep,
                                 size_t pixels) {
    return coverLanes<32>(canvas, source, share, keep, pixels);
}
#endif

void coverSpan(uint8_t* canvas, const uint8_t* source, const float* share, const float* keep, size_t pixels) {
    size_t i = 0;
#ifdef PAINT_AVX2_LOOPS
    if (paintvec::hasAvx2()) i = coverLanesAvx2(canvas, source, share, keep, pixels);
#endif
    i += coverLanes<paintvec::kBaseline>(canvas + i * 4, source + i * 4, share + i, keep + i, pixels - i);
    for (; i < pixels; ++i)
        for (size_t c = 0; c < 4; ++c) canvas[i * 4 + c] = coverChannel(canvas[i * 4 + c], source[i * 4 + c], share[i], keep[i]);
}

}  // namespace

void DrawCoverManager::prepareWeights(int r) {
    if (weightRadius == r) return;
    weightRadius = r;
    const size_t stride = 2 * static_cast<size_t>(r) + 1;
    weightShare.assign(stride * (r + 1), 0.0f);
    weightKeep.assign(stride * (r + 1), 1.0f);
    weightReach.assign(r + 1, -1);
    for (int dy = 0; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
            const float k = coverWeight(r, coverDistance(dx, dy));
            if (k < 0) continue;
            weightReach[dy] = std::max(weightReach[dy], std::abs(dx));
            const size_t at = stride * dy + static_cast<size_t>(dx + r);
            weightShare[at] = k;
            weightKeep[at] = 1.0f - k;
        }
    }
}

template <class Weight>
void DrawCoverManager::coverPoints(const Surface& s, int row, int x0, int x1, const uint8_t* mask, Weight&& weight) {
    int first = -1, last = -1;
    for (int x = x0; x <= x1; ++x) {
        if (mask && !mask[static_cast<size_t>(x - x0) * 4 + 3]) continue;
        const float k = weight(x);
        if (k < 0) continue;
        const float keep = 1.0f - k;
        const size_t at = byteOffset(s, row, x);
        for (size_t c = 0; c < 4; ++c) s.canvas[at + c] = coverChannel(s.canvas[at + c], s.source[at + c], k, keep);
        if (first < 0) first = x;
        last = x;
    }
    if (first >= 0) markDirty(row, first, last);
}

void DrawCoverManager::drawCoverData() {
    const Surface s = beginPass();
    if (!s.valid() || s.radius <= 0) return;
    const int r = s.radius;
    const bool tabled = r <= kTableRadius;
    if (tabled) prepareWeights(r);
    const size_t stride = 2 * static_cast<size_t>(r) + 1;

    // The weight differs from rectangle to rectangle, so the spans go in batch order.
    forEachRow(s, RowOrder::Batch, [&](int y, int row, std::span<RowSpan> spans) {
        for (const RowSpan& span : spans) {
            const DrawRect& rect = drawRectBatch[static_cast<size_t>(span.rect)];
            const int64_t dy = static_cast<int64_t>(y) - rect.centerY;
            if (!tabled) {
                forEachRangeRun(s, y, span.x0, span.x1, [&](int a, int b, const uint8_t* mask) {
                    coverPoints(s, row, a, b, mask, [&](int x) {
                        return coverWeight(r, coverDistance(static_cast<int64_t>(x) - rect.centerX, dy));
                    });
                });
                continue;
            }
            if (std::llabs(dy) > r) continue;
            const int64_t reach = weightReach[static_cast<size_t>(std::llabs(dy))];
            const int x0 = static_cast<int>(std::max<int64_t>(span.x0, rect.centerX - reach));
            const int x1 = static_cast<int>(std::min<int64_t>(span.x1, rect.centerX + reach));
            if (x0 > x1) continue;
            // Weights of column x sit at (x - centre + r) in this row of the table.
            const size_t rowAt = stride * static_cast<size_t>(std::llabs(dy));
            auto weightAt = [&](int x) { return rowAt + static_cast<size_t>(x - rect.centerX + r); };
            forEachRangeRun(s, y, x0, x1, [&](int a, int b, const uint8_t* mask) {
                if (mask) {
                    coverPoints(s, row, a, b, mask, [&](int x) { return weightShare[weightAt(x)]; });
                    return;
                }
                const size_t at = byteOffset(s, row, a);
                coverSpan(s.canvas + at, s.source + at, &weightShare[weightAt(a)], &weightKeep[weightAt(a)],
                          static_cast<size_t>(b - a + 1));
                markDirty(row, a, b);
            });
        }
    });
}
