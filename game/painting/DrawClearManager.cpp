#include "game/painting/DrawClearManager.h"

namespace {

// The brush is trunc(canvas * 0.6f + source * 0.4f) in single precision. For bytes that equals
// (3 * canvas + 2 * source) / 5 exactly, for all 65536 pairs (the tests check every one), and
// the integer form vectorises to a multiply-high instead of float conversions.
DRAW_WIDE_LOOP void clearSpan(uint8_t* canvas, const uint8_t* source, size_t bytes) {
    for (size_t i = 0; i < bytes; ++i) {
        const uint16_t mixed = static_cast<uint16_t>(3 * canvas[i] + 2 * source[i]);
        canvas[i] = static_cast<uint8_t>(mixed / 5);
    }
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
