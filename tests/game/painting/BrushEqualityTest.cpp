// The fast brush passes against the point-by-point definition, on random canvases, sources,
// ranges, radii and rectangles, with the edges placed on purpose.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tests/game/painting/PaintProbe.h"
#include "tests/game/painting/PaintReference.h"

using engine::Image;
using engine::RefPtr;

namespace {

struct Case {
    RefPtr<Image> canvas, source, range;
    int radius = 0;
    std::vector<DrawRect> batch;
};

// Range alpha in blocks, runs and single pixels, zero about half the time.
RefPtr<Image> randomRange(std::mt19937& rng, int w, int h) {
    RefPtr<Image> range = randomImage(rng, w, h);
    std::bernoulli_distribution solidRow(0.2), opaque(0.5);
    for (int row = 0; row < h; ++row) {
        const bool solid = solidRow(rng);
        const bool solidValue = opaque(rng);
        for (int x = 0; x < w; ++x) {
            const bool on = solid ? solidValue : opaque(rng);
            uint8_t& a = range->data()[(static_cast<size_t>(row) * w + x) * 4 + 3];
            a = on ? static_cast<uint8_t>(1 + a % 255) : 0;
        }
    }
    return range;
}

DrawRect disk(int cx, int cy, int r) { return DrawRect{cx - r, cx + r, cy - r, cy + r, cx, cy, true}; }

// A batch that always holds the edges: the right-most column, y = 0 and the top row, a rectangle
// partly and one wholly outside, an overlap; the rest is random.
std::vector<DrawRect> randomBatch(std::mt19937& rng, int w, int h, int r) {
    auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int reach = std::max(r, 0) + 6;
    std::vector<DrawRect> batch;
    batch.push_back(disk(w - 1 - in(0, 2), in(0, h), r));                              // right edge
    batch.push_back(DrawRect{in(-3, w - 1), w + in(0, 5), 0, in(0, 3), in(0, w), 0, in(0, 1) == 1});  // y = 0
    batch.push_back(DrawRect{in(-5, w), in(0, w + 5), h - in(0, 3), h + in(0, 4), in(0, w), h, false}); // top row
    batch.push_back(disk(in(-reach, w + reach), in(-reach, h + reach), r));            // partly outside
    batch.push_back(DrawRect{w + 1, w + 9, in(0, h), h + 3, w + 4, 1, in(0, 1) == 1}); // wholly outside
    batch.push_back(DrawRect{-9, -1, -9, -1, -4, -4, false});
    const int extra = in(0, 8);
    for (int i = 0; i < extra; ++i) {
        if (in(0, 2) == 0) {
            batch.push_back(disk(in(-reach, w + reach), in(-reach, h + reach), r));
        } else {
            const int x0 = in(-10, w + 3), y0 = in(-10, h + 3);
            batch.push_back(DrawRect{x0, x0 + in(-2, 40), y0, y0 + in(-2, 40), x0 + in(-5, 25), y0 + in(-5, 25),
                                     in(0, 1) == 1});
        }
    }
    batch.push_back(batch[in(0, static_cast<int>(batch.size()) - 1)]);  // overlap
    return batch;
}

Case randomCase(std::mt19937& rng) {
    auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    Case c;
    const int w = in(1, 70), h = in(1, 70);
    c.canvas = randomImage(rng, w, h);
    switch (in(0, 9)) {
        case 0: c.source = randomImage(rng, w, in(1, h)); break;  // fewer rows than the canvas
        case 1: c.source = Image::create(); break;                // unreadable picture
        default: c.source = randomImage(rng, w, h); break;
    }
    switch (in(0, 3)) {
        case 0: break;
        case 1: c.range = randomRange(rng, w, h); break;
        case 2: c.range = randomRange(rng, in(1, w), in(1, h)); break;  // smaller than the canvas
        default: c.range = randomRange(rng, w + in(1, 9), h + in(1, 9)); break;
    }
    // Mostly brush sizes; sometimes none, negative, or wider than the weight table.
    switch (in(0, 9)) {
        case 0: c.radius = in(-4, 0); break;
        case 1: c.radius = in(129, 180); break;
        default: c.radius = in(1, 45); break;
    }
    c.batch = randomBatch(rng, w, h, c.radius);
    return c;
}

class BrushEquality : public ::testing::TestWithParam<DRAWTYPE> {};

TEST_P(BrushEquality, FastPassMatchesPointByPointDefinition) {
    const DRAWTYPE type = GetParam();
    std::mt19937 rng(9000 + static_cast<unsigned>(type));
    RefPtr<PaintProbe> painter = engine::makeRef<PaintProbe>();
    int dirtyPasses = 0;
    for (int i = 0; i < 400; ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        Case c = randomCase(rng);
        RefPtr<Image> expected = c.canvas->clone();
        const bool expectedDirty = paintref::pass(type, {expected.get(), c.source.get(), c.range.get(), c.radius}, c.batch);

        painter->useImages(c.canvas.get(), c.source.get(), c.range.get(), type, c.radius);
        painter->drawRectBatch = c.batch;
        painter->isTextureDirty = !expectedDirty;
        painter->runPass(type);

        ASSERT_TRUE(samePixels(*c.canvas, *expected));
        ASSERT_EQ(painter->isTextureDirty, expectedDirty);
        dirtyPasses += expectedDirty;
    }
    // The cases must actually paint, not just agree on doing nothing.
    EXPECT_GT(dirtyPasses, 300);
}

// Repeated passes over the same spot compound: the clear and cover brushes read what the
// previous rectangle wrote.
TEST_P(BrushEquality, RepeatedPassesOverOneSpotStayEqual) {
    const DRAWTYPE type = GetParam();
    std::mt19937 rng(77);
    RefPtr<Image> canvas = randomImage(rng, 64, 64), source = randomImage(rng, 64, 64);
    RefPtr<Image> range = randomRange(rng, 64, 64);
    RefPtr<Image> expected = canvas->clone();
    RefPtr<PaintProbe> painter = engine::makeRef<PaintProbe>();
    painter->useImages(canvas.get(), source.get(), range.get(), type, 20);
    const std::vector<DrawRect> batch(30, disk(31, 33, 20));
    for (int i = 0; i < 5; ++i) {
        paintref::pass(type, {expected.get(), source.get(), range.get(), 20}, batch);
        painter->drawRectBatch = batch;
        painter->runPass(type);
    }
    EXPECT_TRUE(samePixels(*canvas, *expected));
}

// Every pair of canvas and source bytes, once: the clear brush's arithmetic over its whole domain.
TEST(ClearBrushDomain, EveryBytePairMatchesTheDefinition) {
    RefPtr<Image> canvas = Image::create(128, 128), source = Image::create(128, 128);
    for (size_t i = 0; i < canvas->dataLength(); ++i) {
        canvas->data()[i] = static_cast<uint8_t>(i % 256);
        source->data()[i] = static_cast<uint8_t>(i / 256);
    }
    RefPtr<Image> expected = canvas->clone();
    const std::vector<DrawRect> whole{DrawRect{0, 127, 1, 128, 0, 0, false}};
    paintref::pass(DRAW_CLEAR, {expected.get(), source.get(), nullptr, 0}, whole);
    RefPtr<PaintProbe> painter = engine::makeRef<PaintProbe>();
    painter->useImages(canvas.get(), source.get(), nullptr, DRAW_CLEAR, 0);
    painter->drawRectBatch = whole;
    painter->drawClearData();
    EXPECT_TRUE(samePixels(*canvas, *expected));
}

INSTANTIATE_TEST_SUITE_P(Brushes, BrushEquality, ::testing::Values(DRAW_COPY, DRAW_COVER, DRAW_CLEAR),
                         [](const ::testing::TestParamInfo<DRAWTYPE>& info) {
                             return info.param == DRAW_COPY ? "Copy" : info.param == DRAW_COVER ? "Cover" : "Clear";
                         });

}  // namespace
