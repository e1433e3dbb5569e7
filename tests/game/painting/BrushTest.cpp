// What the brushes do at their edges, stated outright rather than by comparison.
#include <gtest/gtest.h>

#include <array>

#include "tests/game/painting/PaintProbe.h"

using engine::Image;
using engine::RefPtr;

namespace {

using Pixel = std::array<uint8_t, 4>;

class BrushTest : public ::testing::Test {
protected:
    static constexpr int kW = 8, kH = 6;
    RefPtr<Image> canvas = filledImage(kW, kH, 10, 20, 30, 40);
    RefPtr<Image> source = filledImage(kW, kH, 200, 150, 100, 250);
    RefPtr<PaintProbe> painter = engine::makeRef<PaintProbe>();

    Pixel at(int x, int y) const {
        const uint8_t* p = canvas->data() + pointOffset(*canvas, x, y);
        return {p[0], p[1], p[2], p[3]};
    }
    bool untouched(int x, int y) const { return at(x, y) == Pixel{10, 20, 30, 40}; }
    void paint(DRAWTYPE type, int r, std::vector<DrawRect> batch, Image* range = nullptr) {
        painter->useImages(canvas.get(), source.get(), range, type, r);
        painter->drawRectBatch = std::move(batch);
        painter->runPass(type);
    }
    // Every point of the canvas: x 0..w-1, y 1..h.
    static DrawRect whole() { return DrawRect{-2, kW + 2, -2, kH + 2, 0, 0, false}; }
};

TEST_F(BrushTest, EmptyBatchClearsDirtyFlagAndChangesNothing) {
    for (DRAWTYPE type : {DRAW_COPY, DRAW_COVER, DRAW_CLEAR}) {
        RefPtr<Image> before = canvas->clone();
        painter->isTextureDirty = true;
        paint(type, 3, {});
        EXPECT_FALSE(painter->isTextureDirty) << type;
        EXPECT_TRUE(samePixels(*canvas, *before)) << type;
    }
}

TEST_F(BrushTest, PointsAtYZeroAreNeverPaintedAndTheTopRowIs) {
    paint(DRAW_COPY, 0, {whole()});
    // y = 1 is the picture's bottom row, y = h its top row: the whole picture is painted.
    EXPECT_TRUE(samePixels(*canvas, *source));

    canvas = filledImage(kW, kH, 10, 20, 30, 40);
    paint(DRAW_COPY, 0, {DrawRect{0, kW - 1, 0, 0, 0, 0, false}});
    EXPECT_FALSE(painter->isTextureDirty);
    EXPECT_TRUE(samePixels(*canvas, *filledImage(kW, kH, 10, 20, 30, 40)));
}

TEST_F(BrushTest, RightMostColumnIsPaintedWithoutWrappingIntoTheNextRow) {
    for (DRAWTYPE type : {DRAW_COPY, DRAW_CLEAR}) {
        canvas = filledImage(kW, kH, 10, 20, 30, 40);
        paint(type, 0, {DrawRect{kW - 1, kW + 4, 3, 3, kW, 3, false}});
        EXPECT_FALSE(untouched(kW - 1, 3)) << type;
        // The pixel after (w-1, 3) in memory is (0, 2).
        EXPECT_TRUE(untouched(0, 2)) << type;
        EXPECT_TRUE(untouched(kW - 2, 3)) << type;
    }
}

TEST_F(BrushTest, DiskPaintsOnlyPointsStrictlyInsideTheRadius) {
    paint(DRAW_COPY, 2, {DrawRect{1, 5, 1, 5, 3, 3, true}});
    for (int x = 0; x < kW; ++x)
        for (int y = 1; y <= kH; ++y) {
            const int d2 = (x - 3) * (x - 3) + (y - 3) * (y - 3);
            EXPECT_EQ(untouched(x, y), d2 >= 4) << x << "," << y;
        }
}

TEST_F(BrushTest, CopyObeysTheRangeAndClearIgnoresIt) {
    // Opaque range on the left half only.
    RefPtr<Image> range = filledImage(kW, kH, 0, 0, 0, 0);
    for (int row = 0; row < kH; ++row)
        for (int x = 0; x < kW / 2; ++x) range->data()[(row * kW + x) * 4 + 3] = 255;

    paint(DRAW_COPY, 0, {whole()}, range.get());
    for (int y = 1; y <= kH; ++y) {
        EXPECT_EQ(at(1, y), (Pixel{200, 150, 100, 250}));
        EXPECT_TRUE(untouched(kW - 1, y));
    }

    canvas = filledImage(kW, kH, 10, 20, 30, 40);
    paint(DRAW_COPY, 0, {DrawRect{kW / 2, kW - 1, 1, kH, 0, 0, false}}, range.get());
    EXPECT_FALSE(painter->isTextureDirty) << "nothing in range, nothing dirty";

    paint(DRAW_CLEAR, 0, {DrawRect{kW - 1, kW - 1, 2, 2, 0, 0, false}}, range.get());
    // 10 * 0.6 + 200 * 0.4 = 86, 20 * 0.6 + 150 * 0.4 = 72, 30 * 0.6 + 100 * 0.4 = 58, 40 * 0.6 + 250 * 0.4 = 124
    EXPECT_EQ(at(kW - 1, 2), (Pixel{86, 72, 58, 124}));
}

TEST_F(BrushTest, RangeSmallerThanCanvasLimitsOnlyInsideItsOwnArea) {
    // A 3 x 2 transparent range: it covers columns 0..2 of points y = 1, 2 (its rows 1, 0).
    RefPtr<Image> range = filledImage(3, 2, 0, 0, 0, 0);
    paint(DRAW_COPY, 0, {whole()}, range.get());
    for (int x = 0; x < kW; ++x)
        for (int y = 1; y <= kH; ++y) EXPECT_EQ(untouched(x, y), x < 3 && y <= 2) << x << "," << y;
}

TEST_F(BrushTest, CoverBlendsByDistanceAndLeavesTheRadiusUnchanged) {
    canvas = filledImage(kW, kH, 0, 0, 0, 0);
    source = filledImage(kW, kH, 255, 255, 255, 255);
    // A strip along the row through the centre, longer than the brush reaches (the radius went
    // down after it was queued): d = 0..4 blend, d = 4 is the radius, d > 4 stays alone.
    paint(DRAW_COVER, 4, {DrawRect{0, kW - 1, 3, 3, 1, 3, false}});
    EXPECT_EQ(at(1, 3)[0], 51);  // k = 0.2
    EXPECT_EQ(at(2, 3)[0], 38);  // k = 0.15
    EXPECT_EQ(at(4, 3)[0], 12);  // k = 0.05
    EXPECT_EQ(at(5, 3), (Pixel{0, 0, 0, 0})) << "exactly at the radius";
    EXPECT_EQ(at(6, 3), (Pixel{0, 0, 0, 0})) << "beyond the radius";
    EXPECT_EQ(at(7, 3), (Pixel{0, 0, 0, 0}));
}

TEST_F(BrushTest, CoverWithoutARadiusPaintsNothing) {
    for (int r : {0, -3}) {
        paint(DRAW_COVER, r, {whole()});
        EXPECT_FALSE(painter->isTextureDirty) << r;
        EXPECT_TRUE(samePixels(*canvas, *filledImage(kW, kH, 10, 20, 30, 40))) << r;
    }
}

TEST_F(BrushTest, SourceWithFewerRowsPaintsOnlyWhereItHasPixels) {
    // Two rows of source: the picture's top two rows, points y = h and h - 1.
    source = filledImage(kW, 2, 200, 150, 100, 250);
    for (DRAWTYPE type : {DRAW_COPY, DRAW_COVER, DRAW_CLEAR}) {
        canvas = filledImage(kW, kH, 10, 20, 30, 40);
        paint(type, 50, {whole()});
        for (int y = 1; y <= kH; ++y) EXPECT_EQ(untouched(3, y), y < kH - 1) << type << " y " << y;
    }
    source = Image::create();
    paint(DRAW_COPY, 3, {whole()});
    EXPECT_FALSE(painter->isTextureDirty);
}

}  // namespace
