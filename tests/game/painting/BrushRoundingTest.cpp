// The painting rounds every product and sum on its own, in single precision: the cover brush's
// blend and the stroke's strip positions. A fused multiply-add (which ARM compilers emit by
// default) rounds once and truncates to another byte or another pixel for some inputs; these
// inputs are searched for here, so the tests bite on every target.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "tests/game/painting/PaintProbe.h"
#include "tests/game/painting/PaintReference.h"

using engine::Image;
using engine::RefPtr;

namespace {

// Single-precision operations done in double and rounded back: exact for +, -, * and / of
// floats (double has more than twice the precision), and a rounding no compiler may fuse away.
float mul(float a, float b) { return static_cast<float>(static_cast<double>(a) * static_cast<double>(b)); }
float add(float a, float b) { return static_cast<float>(static_cast<double>(a) + static_cast<double>(b)); }
float sub(float a, float b) { return static_cast<float>(static_cast<double>(a) - static_cast<double>(b)); }
float div(float a, float b) { return static_cast<float>(static_cast<double>(a) / static_cast<double>(b)); }

// The brush's byte at weight k, every operation rounded on its own.
uint8_t unfused(uint8_t canvas, uint8_t source, float k) {
    const float mixed = add(mul(static_cast<float>(canvas), sub(1.0f, k)), mul(static_cast<float>(source), k));
    return static_cast<uint8_t>(static_cast<int>(mixed));
}
// Whether either product fused into the sum gives another byte.
bool fusingShows(uint8_t canvas, uint8_t source, float k) {
    const float c = static_cast<float>(canvas), s = static_cast<float>(source), keep = sub(1.0f, k);
    const uint8_t rounded = unfused(canvas, source, k);
    return static_cast<uint8_t>(static_cast<int>(std::fma(c, keep, mul(s, k)))) != rounded ||
           static_cast<uint8_t>(static_cast<int>(std::fma(s, k, mul(c, keep)))) != rounded;
}

struct Sensitive {
    uint8_t canvas = 0, source = 0;
    bool found = false;
};

TEST(BrushRounding, CoverBlendIsNeverFusedInTheFastPassOrTheReference) {
    constexpr int r = 30, side = 2 * r + 1, cx = r, cy = r + 1;
    // For each distance d < r: a canvas and source byte pair whose fused blend truncates to
    // another byte than the rounded one.
    std::vector<Sensitive> byDistance(r);
    int sensitive = 0;
    for (int d = 0; d < r; ++d) {
        const float k = mul(div(static_cast<float>(r - d), static_cast<float>(r)), 0.2f);
        for (int c = 0; c < 256 && !byDistance[d].found; ++c)
            for (int s = 0; s < 256; ++s)
                if (fusingShows(static_cast<uint8_t>(c), static_cast<uint8_t>(s), k)) {
                    byDistance[d] = {static_cast<uint8_t>(c), static_cast<uint8_t>(s), true};
                    ++sensitive;
                    break;
                }
    }
    ASSERT_GE(sensitive, 10) << "too few inputs tell a fused blend from a rounded one";

    // Along the disk's centre row every pixel's distance is exact: |x - cx|.
    RefPtr<Image> canvas = filledImage(side, side + 1, 90, 90, 90, 90);
    RefPtr<Image> source = filledImage(side, side + 1, 10, 10, 10, 10);
    std::vector<uint8_t> expected(static_cast<size_t>(side) * 4);
    for (int x = 0; x < side; ++x) {
        const int d = std::abs(x - cx);
        if (d >= r || !byDistance[d].found) continue;
        const float k = mul(div(static_cast<float>(r - d), static_cast<float>(r)), 0.2f);
        const Sensitive& p = byDistance[d];
        for (int ch = 0; ch < 4; ++ch) {
            canvas->data()[pointOffset(*canvas, x, cy) + ch] = p.canvas;
            source->data()[pointOffset(*source, x, cy) + ch] = p.source;
            expected[static_cast<size_t>(x) * 4 + ch] = unfused(p.canvas, p.source, k);
        }
    }
    const std::vector<DrawRect> batch{DrawRect{cx - r, cx + r, cy - r, cy + r, cx, cy, true}};
    RefPtr<Image> byReference = canvas->clone();
    paintref::pass(DRAW_COVER, {byReference.get(), source.get(), nullptr, r}, batch);
    RefPtr<PaintProbe> painter = engine::makeRef<PaintProbe>();
    painter->useImages(canvas.get(), source.get(), nullptr, DRAW_COVER, r);
    painter->drawRectBatch = batch;
    painter->drawCoverData();

    for (int x = 0; x < side; ++x) {
        const int d = std::abs(x - cx);
        if (d >= r || !byDistance[d].found) continue;
        for (int ch = 0; ch < 4; ++ch) {
            const uint8_t want = expected[static_cast<size_t>(x) * 4 + ch];
            EXPECT_EQ(canvas->data()[pointOffset(*canvas, x, cy) + ch], want) << "fast pass, x " << x;
            EXPECT_EQ(byReference->data()[pointOffset(*byReference, x, cy) + ch], want) << "reference, x " << x;
        }
    }
}

// A stroke's strips stand at (from.x + s, from.y + s * slope), s = 0, 1, ... or 0, -1, ...: for
// these moves a fused from.y + s * slope lands just below a whole pixel where the rounded one
// lands on it. Both directions, since a compiler may treat the two loops apart.
TEST(BrushRounding, StrokeStripsAreNeverFused) {
    constexpr int r = 10;
    RefPtr<Image> canvas = filledImage(400, 200, 0, 0, 0, 0), source = filledImage(400, 200, 9, 9, 9, 9);
    RefPtr<PaintProbe> painter = engine::makeRef<PaintProbe>();
    painter->useImages(canvas.get(), source.get(), nullptr, DRAW_CLEAR, r);
    painter->setIsAuto(true);
    for (const float dir : {1.0f, -1.0f}) {
        int moves = 0;
        for (int a = 0; a < 60 && moves < 3; ++a) {
            for (int b = 1; b < 40 && moves < 3; ++b) {
                const float fromX = dir > 0 ? add(10.0f, mul(static_cast<float>(a), 0.37f))
                                            : add(390.0f, mul(static_cast<float>(a), 0.37f));
                const engine::Vec2 from(fromX, add(20.0f, mul(static_cast<float>(a), 0.13f)));
                const engine::Vec2 to(add(from.x, mul(dir, 300.0f)), add(from.y, mul(static_cast<float>(b), 2.71f)));
                const float slope = div(sub(to.y, from.y), sub(to.x, from.x));
                const int n = 300;
                auto stepAt = [&](int i) { return mul(dir, static_cast<float>(i)); };
                bool shows = false;
                for (int i = 0; i < n && !shows; ++i)
                    shows = static_cast<int>(add(from.y, mul(stepAt(i), slope))) !=
                            static_cast<int>(std::fma(stepAt(i), slope, from.y));
                if (!shows) continue;
                ++moves;
                SCOPED_TRACE("direction " + std::to_string(dir) + ", move " + std::to_string(a) + ", " + std::to_string(b));
                painter->drawRectQueue.clear();
                painter->onBeganTouch(from);
                painter->onMovedTouch(to, true);
                // The disks at both ends, then one strip per pixel of travel.
                ASSERT_EQ(painter->drawRectQueue.size(), static_cast<size_t>(2 + n));
                for (int i = 0; i < n; ++i) {
                    const float x = add(from.x, stepAt(i)), y = add(from.y, mul(stepAt(i), slope));
                    const DrawRect want{static_cast<int>(x), static_cast<int>(x), static_cast<int>(sub(y, r)),
                                        static_cast<int>(add(y, r)), static_cast<int>(x), static_cast<int>(y), false};
                    ASSERT_EQ(painter->drawRectQueue[static_cast<size_t>(2 + i)], want) << "strip " << i;
                }
            }
        }
        EXPECT_GE(moves, 1) << "no move tells fused strip positions from rounded ones";
    }
}

}  // namespace
