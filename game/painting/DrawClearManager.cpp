#include "game/painting/DrawClearManager.h"

#include "game/painting/PaintVectors.h"

namespace {

uint8_t clearByte(uint8_t canvas, uint8_t source) {
    return static_cast<uint8_t>((3 * canvas + 2 * source) / 5);
}

// The brush is trunc(canvas * 0.6f + source * 0.4f) in single precision. For bytes that equals
// (3 * canvas + 2 * source) / 5 exactly, for all 65536 pairs (the tests check every one), and
// the integer form runs on 16-bit lanes, the division a multiply-high. Each 16-bit lane holds two
// bytes, worked as its low and its high half. Returns how many bytes it did (whole vectors).
template <int B>
PAINT_LANES_INLINE size_t clearLanes(uint8_t* canvas, const uint8_t* source, size_t bytes) {
    using Words = typename paintvec::Lanes<B>::Words;
    size_t i = 0;
    for (; i + B <= bytes; i += B) {
        Words c, s;
        paintvec::load(c, canvas + i);
        paintvec::load(s, source + i);
        const Words low = ((c & 0xFF) * 3 + (s & 0xFF) * 2) / 5;
        const Words high = ((c >> 8) * 3 + (s >> 8) * 2) / 5;
        const Words out = low | (high << 8);
        paintvec::store(canvas + i, out);
    }
    return i;
}

#ifdef PAINT_AVX2_LOOPS
PAINT_AVX2 size_t clearLanesAvx2(uint8_t* canvas, const uint8_t* source, size_t bytes) {
    return clearLanes<32>(canvas, source, bytes);
}
#endif

void clearSpan(uint8_t* canvas, const uint8_t* source, size_t bytes) {
    size_t i = 0;
#ifdef PAINT_AVX2_LOOPS
    if (paintvec::hasAvx2()) i = clearLanesAvx2(canvas, source, bytes);
#endif
    i += clearLanes<paintvec::kBaseline>(canvas + i, source + i, bytes - i);
    for (; i < bytes; ++i) canvas[i] = clearByte(canvas[i], source[i]);
}

}  // namespace

void DrawClearManager::drawClearData() {
    const Surface s = beginPass();
    if (!s.valid()) return;
    // Every rectangle applies the same blend, so each pixel gets it once per rectangle over it.
    forEachRow(s, RowOrder::Centre, [&](int, int row, std::span<RowSpan> spans) {
        for (const RowSpan& span : spans) {
            const size_t at = byteOffset(s, row, span.x0);
            clearSpan(s.canvas + at, s.source + at, static_cast<size_t>(span.x1 - span.x0 + 1) * 4);
            markDirty(row, span.x0, span.x1);
        }
    });
}
