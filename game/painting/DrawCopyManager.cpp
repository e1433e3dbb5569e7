#include "game/painting/DrawCopyManager.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "game/painting/PaintVectors.h"

namespace {

// The alpha byte of an RGBA pixel read as one 32-bit word, whatever the byte order.
constexpr uint32_t kAlpha = std::bit_cast<uint32_t>(std::array<uint8_t, 4>{0, 0, 0, 0xFF});

// Copies one pixel if its range alpha is not zero; all ones when it did.
uint32_t copyPixel(uint8_t* canvas, const uint8_t* source, const uint8_t* range) {
    uint32_t c, s, m;
    std::memcpy(&c, canvas, 4);
    std::memcpy(&s, source, 4);
    std::memcpy(&m, range, 4);
    const uint32_t in = (m & kAlpha) != 0 ? 0xFFFFFFFFu : 0u;
    c = (s & in) | (c & ~in);
    std::memcpy(canvas, &c, 4);
    return in;
}

// Copies the pixels whose range alpha is not zero, a vector at a time: a select of whole pixel
// lanes, branch-free so that a ragged mask edge costs no more than a solid one. Returns how many
// pixels it did (whole vectors); `any` gathers the lanes it copied.
template <int B>
PAINT_LANES_INLINE size_t copyLanes(uint8_t* canvas, const uint8_t* source, const uint8_t* range, size_t pixels,
                                    uint32_t& any) {
    using L = paintvec::Lanes<B>;
    using Pixels = typename L::Pixels;
    Pixels copied = {};
    size_t i = 0;
    for (; i + L::kPixels <= pixels; i += L::kPixels) {
        Pixels c, s, m;
        paintvec::load(c, canvas + i * 4);
        paintvec::load(s, source + i * 4);
        paintvec::load(m, range + i * 4);
        const Pixels in = reinterpret_cast<Pixels>((m & kAlpha) != 0);
        const Pixels out = (s & in) | (c & ~in);
        paintvec::store(canvas + i * 4, out);
        copied |= in;
    }
    for (size_t lane = 0; lane < L::kPixels; ++lane) any |= copied[lane];
    return i;
}

#ifdef PAINT_AVX2_LOOPS
PAINT_AVX2 size_t copyLanesAvx2(uint8_t* canvas, const uint8_t* source, const uint8_t* range, size_t pixels,
                                uint32_t& any) {
    return copyLanes<32>(canvas, source, range, pixels, any);
}
#endif

// Copies the pixels whose range alpha is not zero; tells whether it copied any.
bool copyMasked(uint8_t* canvas, const uint8_t* source, const uint8_t* range, size_t pixels) {
    uint32_t any = 0;
    size_t i = 0;
#ifdef PAINT_AVX2_LOOPS
    if (paintvec::hasAvx2()) i = copyLanesAvx2(canvas, source, range, pixels, any);
#endif
    i += copyLanes<paintvec::kBaseline>(canvas + i * 4, source + i * 4, range + i * 4, pixels - i, any);
    for (; i < pixels; ++i) any |= copyPixel(canvas + i * 4, source + i * 4, range + i * 4);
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
