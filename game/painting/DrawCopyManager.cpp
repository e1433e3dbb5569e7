#include "game/painting/DrawCopyManager.h"

#include <algorithm>
#include <cstring>

namespace {

// Eight pixels at a time as 32-bit lanes; GCC and Clang map this onto AVX2, SSE2 or NEON.
using Pixels8 = uint32_t __attribute__((vector_size(32)));

// The alpha byte of an RGBA pixel read as one 32-bit word, whatever the byte order.
uint32_t alphaBits() {
    const uint8_t bytes[4] = {0, 0, 0, 0xFF};
    uint32_t bits;
    std::memcpy(&bits, bytes, 4);
    return bits;
}

// Copies the pixels whose range alpha is not zero; tells whether it copied any. Branch-free so
// that a ragged mask edge costs no more than a solid one.
DRAW_WIDE_LOOP bool copyMasked(uint8_t* canvas, const uint8_t* source, const uint8_t* range, size_t pixels) {
    static const uint32_t alpha = alphaBits();
    Pixels8 any8 = {};
    size_t i = 0;
    for (; i + 8 <= pixels; i += 8) {
        Pixels8 c, s, m;
        std::memcpy(&c, canvas + i * 4, 32);
        std::memcpy(&s, source + i * 4, 32);
        std::memcpy(&m, range + i * 4, 32);
        const Pixels8 in = reinterpret_cast<Pixels8>((m & alpha) != 0);
        c = (s & in) | (c & ~in);
        std::memcpy(canvas + i * 4, &c, 32);
        any8 |= in;
    }
    uint32_t any = 0;
    for (int lane = 0; lane < 8; ++lane) any |= any8[lane];
    for (; i < pixels; ++i) {
        uint32_t c, s, m;
        std::memcpy(&c, canvas + i * 4, 4);
        std::memcpy(&s, source + i * 4, 4);
        std::memcpy(&m, range + i * 4, 4);
        const uint32_t in = (m & alpha) != 0 ? 0xFFFFFFFFu : 0u;
        c = (s & in) | (c & ~in);
        std::memcpy(canvas + i * 4, &c, 4);
        any |= in;
    }
    return any != 0;
}

}  // namespace

void DrawCopyManager::drawCopyData() {
    const Surface s = beginPass();
    if (!s.valid()) return;
    forEachRow(s, RowOrder::Centre, [&](int y, int row, std::span<RowSpan> spans) {
        // Copying twice gives what copying once does: paint the union of the row's spans.
        // The spans come roughly left to right already: an insertion sort puts them in order.
        for (size_t i = 1; i < spans.size(); ++i)
            for (size_t j = i; j > 0 && spans[j].x0 < spans[j - 1].x0; --j) std::swap(spans[j], spans[j - 1]);
        for (size_t i = 0; i < spans.size();) {
            const int x0 = spans[i].x0;
            int x1 = spans[i].x1;
            for (++i; i < spans.size() && spans[i].x0 <= x1 + 1; ++i) x1 = std::max(x1, spans[i].x1);
            forEachRangeRun(s, y, x0, x1, [&](int a, int b, const uint8_t* mask) {
                const size_t at = byteOffset(s, row, a);
                const size_t pixels = static_cast<size_t>(b - a + 1);
                if (mask) {
                    if (copyMasked(s.canvas + at, s.source + at, mask, pixels)) markDirty(row, a, b);
                    return;
                }
                std::memmove(s.canvas + at, s.source + at, pixels * 4);
                markDirty(row, a, b);
            });
        }
    });
}
