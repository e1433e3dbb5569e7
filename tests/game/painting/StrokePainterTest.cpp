// The stroke painter: disks and strips from touch samples, the step of every frame, the end of a
// stroke, what is queued landing on its own picture, and the one instance living on the running
// scene.
#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/game/painting/PaintProbe.h"
#include "tests/game/painting/PaintReference.h"

using engine::Director;
using engine::Image;
using engine::RefPtr;
using engine::Scene;
using engine::Sprite;
using engine::Vec2;

namespace {

// Feeds touch samples to the painter and checks the rectangles queued, the pixels painted from
// them, and the release of pictures after a stroke. Touch calls queue rectangles and timed updates
// paint them from the front, so most tests touch, look at the queue, then drain it. Where exact
// pixels matter, the same queue or samples go through paintref on a cloned canvas. The last tests
// run the shared instance through the Director, whose scene outlives a test unless it is reset in
// teardown.
class StrokePainterTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::setPrintEnabled(false); }
    void TearDown() override {
        Director::getInstance()->reset();
        engine::Log::setPrintEnabled(true);
    }

    void use(DRAWTYPE type, int r, bool interpolate) {
        painter->useImages(canvas.get(), source.get(), nullptr, type, r);
        painter->setIsAuto(interpolate);
    }
    // Returns the number of updates needed. It stops once the queue is empty, so the further
    // update that releases a finished stroke's pictures has to be run by the caller.
    int drain() {
        int steps = 0;
        while (!painter->drawRectQueue.empty()) {
            painter->update(0.05f);
            ++steps;
        }
        return steps;
    }
    static void tick(int frames) {
        for (int i = 0; i < frames; ++i) Director::getInstance()->tick(1.0f / 60);
    }

    // Black under a white source: a copied pixel's first byte goes from 0 to 255, so that byte
    // alone tells whether a point was painted.
    RefPtr<Image> canvas = filledImage(400, 300, 0, 0, 0, 255);
    RefPtr<Image> source = filledImage(400, 300, 255, 255, 255, 255);
    RefPtr<PaintProbe> painter = engine::makeRef<PaintProbe>();
};

TEST_F(StrokePainterTest, DiskBoundsTruncateTowardZero) {
    use(DRAW_COPY, 10, false);
    painter->decodePointVector(Vec2(20.7f, 5.5f));
    painter->decodePointVector(Vec2(-3.5f, 0.25f));
    ASSERT_EQ(painter->drawRectQueue.size(), 2u);
    // The bounds are computed in floating point and truncated last: 5.5 - 10 = -4.5 gives -4.
    // Flooring, or subtracting from the truncated centre 5, would give -5.
    EXPECT_EQ(painter->drawRectQueue[0], (DrawRect{10, 30, -4, 15, 20, 5, true}));
    // Here the centre is negative too: -3.5 becomes -3, and 0.25 - 10 = -9.75 becomes -9.
    EXPECT_EQ(painter->drawRectQueue[1], (DrawRect{-13, 6, -9, 10, -3, 0, true}));
}

TEST_F(StrokePainterTest, BandStripsAreElevenPixelsThickForCopyAndOneOtherwise) {
    // Thickness is twice the half width plus the centre pixel: 2 * 5 + 1 = 11 for copy, 2 * 0 + 1
    // = 1 for the others. The long side is 2 * 8 + 1 = 17 in the same way. The coordinates below
    // stay positive, because a strip whose bounds straddle zero comes out one pixel shorter when
    // truncated.
    const struct {
        DRAWTYPE type;
        int thickness;
    } cases[] = {{DRAW_COPY, 11}, {DRAW_COVER, 1}, {DRAW_CLEAR, 1}};
    for (const auto& c : cases) {
        painter->drawRectQueue.clear();
        use(c.type, 8, true);
        // Mostly horizontal: strips stand upright, one per pixel of x travel.
        painter->onBeganTouch(Vec2(100.5f, 50.5f));
        painter->onMovedTouch(Vec2(130.5f, 60.5f), true);
        // The start and the move give one disk each, at indices 0 and 1, followed by 130.5 - 100.5
        // = 30 strips.
        ASSERT_EQ(painter->drawRectQueue.size(), 2u + 30u) << c.type;
        for (size_t i = 2; i < painter->drawRectQueue.size(); ++i) {
            const DrawRect& strip = painter->drawRectQueue[i];
            EXPECT_FALSE(strip.isCircle);
            EXPECT_EQ(strip.maxX - strip.minX + 1, c.thickness) << c.type;
            EXPECT_EQ(strip.maxY - strip.minY + 1, 17) << c.type;
        }
        // Mostly vertical and downwards: strips lie flat.
        painter->drawRectQueue.clear();
        // Emptying the queue does not move the last point, so this travel starts at (130.5, 60.5):
        // 40 down and 5 left, with y as the longer axis.
        painter->onMovedTouch(Vec2(125.5f, 20.5f), true);
        ASSERT_EQ(painter->drawRectQueue.size(), 1u + 40u) << c.type;
        for (size_t i = 1; i < painter->drawRectQueue.size(); ++i) {
            const DrawRect& strip = painter->drawRectQueue[i];
            EXPECT_EQ(strip.maxY - strip.minY + 1, c.thickness) << c.type;
            EXPECT_EQ(strip.maxX - strip.minX + 1, 17) << c.type;
            // The first strip is centred at 60.5, truncated to 60, and the fortieth at 21. The end
            // point itself is covered by the disk.
            EXPECT_EQ(strip.centerY, 60 - static_cast<int>(i - 1)) << "one pixel a step, from the last point";
        }
    }
}

TEST_F(StrokePainterTest, InterpolationJoinsSamplesOnlyWhenAuto) {
    use(DRAW_COPY, 6, false);
    painter->onBeganTouch(Vec2(50, 50));
    painter->onMovedTouch(Vec2(150, 50), true);
    painter->onMovedTouch(Vec2(150, 50), true);
    EXPECT_EQ(painter->drawRectQueue.size(), 3u) << "separate disks";
    drain();
    // x = 100 is 50 pixels from either centre, far outside radius 6.
    EXPECT_EQ(canvas->data()[pointOffset(*canvas, 100, 50)], 0) << "gap between the disks";

    use(DRAW_COPY, 6, true);
    painter->onBeganTouch(Vec2(50, 50));
    painter->onMovedTouch(Vec2(150, 50), true);
    painter->onMovedTouch(Vec2(150, 50), true);  // equal points: no strips
    // A disk for the start, a disk and 100 strips for the move, and a lone disk for the repeated
    // point.
    EXPECT_EQ(painter->drawRectQueue.size(), 1u + 1u + 100u + 1u);
    drain();
    // At 4 above the line a disk of radius 6 reaches just 4 points to either side (16 + 16 < 36,
    // but 25 + 16 > 36), so everything between the two ends must come from the strips.
    for (int x = 50; x <= 150; ++x) EXPECT_EQ(canvas->data()[pointOffset(*canvas, x, 54)], 255) << x;
}

TEST_F(StrokePainterTest, WithoutUpdateLastEverySampleStartsFromTheFirstPoint) {
    use(DRAW_CLEAR, 4, true);
    painter->onBeganTouch(Vec2(10, 10));
    painter->onMovedTouch(Vec2(20, 10), false);
    painter->drawRectQueue.clear();
    painter->onMovedTouch(Vec2(25, 10), false);
    // The travel is 25 - 10 = 15, from the first point. Had the earlier move advanced the last
    // point to 20, there would be 5 strips.
    ASSERT_EQ(painter->drawRectQueue.size(), 1u + 15u);
    EXPECT_EQ(painter->drawRectQueue[1].centerX, 10);
    EXPECT_EQ(painter->lastTouchPoint, Vec2(10, 10));
}

// However long the move, one step paints all of it, exactly as the definition paints it.
TEST_F(StrokePainterTest, LongMoveIsPaintedInOneStep) {
    for (DRAWTYPE type : {DRAW_COPY, DRAW_COVER, DRAW_CLEAR}) {
        use(type, 10, true);
        painter->onBeganTouch(Vec2(40, 100));
        drain();
        painter->onMovedTouch(Vec2(340, 100), true);
        painter->onMovedTouch(Vec2(40, 250), true);
        ASSERT_EQ(painter->drawRectQueue.size(), 602u);

        RefPtr<Image> expected = canvas->clone();
        std::vector<DrawRect> queue = painter->drawRectQueue;
        while (!queue.empty()) paintref::step(type, {expected.get(), source.get(), nullptr, 10}, queue);
        painter->update(1.0f / 60);
        EXPECT_TRUE(painter->drawRectQueue.empty()) << type;
        EXPECT_TRUE(samePixels(*canvas, *expected)) << type;
    }
}

// Samples where a finger gives them, on the canvas grown by the radius, and where a wild report
// does, far off it: the canvas ends as the definition paints it, strip for strip, and on the grown
// canvas the queue is the definition's own.
TEST_F(StrokePainterTest, BandsPaintAsDefinedWhereverTheSamplesLie) {
    // A fixed seed gives the same rounds on every run with the same library.
    std::mt19937 rng(16);
    const DRAWTYPE types[] = {DRAW_COPY, DRAW_COVER, DRAW_CLEAR};
    for (int round = 0; round < 90; ++round) {
        const DRAWTYPE type = types[round % 3];
        // Rounds 0 to 59 stay near the canvas and 60 to 89 go far off, which gives each brush 20
        // near rounds and 10 far ones.
        const bool onCanvas = round < 60;
        const int r = std::uniform_int_distribution<int>(1, 30)(rng);
        const float reach = onCanvas ? static_cast<float>(r) : 2500.0f;
        std::uniform_real_distribution<float> x(-reach, 400 + reach), y(-reach, 300 + reach);
        // Cover and clear blend with what is already there, so on random pixels a strip that is
        // missing, doubled or shifted is likely to show.
        canvas = randomImage(rng, 400, 300);
        source = randomImage(rng, 400, 300);
        RefPtr<Image> expected = canvas->clone();
        use(type, r, true);

        Vec2 last(x(rng), y(rng));
        painter->onBeganTouch(last);
        std::vector<DrawRect> queue{paintref::around(last, static_cast<float>(r), static_cast<float>(r), true)};
        for (int k = 0; k < 4; ++k) {
            const Vec2 p(x(rng), y(rng));
            painter->onMovedTouch(p, true);
            paintref::sample(queue, last, p, r, type);
            last = p;
        }
        // For far samples the painter may leave out strips that cannot reach the canvas, so its
        // queue can be shorter than the definition's. There only the pixels are compared.
        if (onCanvas) {
            EXPECT_EQ(painter->drawRectQueue, queue) << "round " << round;
        }
        drain();
        while (!queue.empty()) paintref::step(type, {expected.get(), source.get(), nullptr, r}, queue);
        EXPECT_TRUE(samePixels(*canvas, *expected)) << "round " << round << ", type " << type << ", radius " << r;
    }
}

// A jump to or from far off (infinity, 1e30) is clamped to 2^30 pixels at most; without a bound
// that would queue a billion strips. Only the strips that can reach the canvas are queued: a jump
// out paints what a jump of a few thousand pixels the same way paints, a jump back in only its disk.
TEST_F(StrokePainterTest, AJumpFarOffQueuesOnlyWhatCanReachTheCanvas) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        Vec2 from, to;
        Vec2 sameOnCanvas;  // an ordinary jump with the same strips on the canvas; (0, 0): only the disk at `to`
    } cases[] = {
        {{200, 150}, {inf, 150}, {3200, 150}},
        {{200, 150}, {-inf, 150.5f}, {-2800, 150}},
        {{200, 150}, {150, -inf}, {200, -2850}},
        {{200, 150}, {1e30f, 1e30f}, {3200, 3150}},
        {{200, 150}, {-1e30f, 149}, {-2800, 150}},
        {{inf, 150}, {200, 150}, {}},
        {{2.0e9f, -2.0e9f}, {200, 150}, {}},
        {{nan, nan}, {200, 150}, {}},
    };
    for (DRAWTYPE type : {DRAW_COPY, DRAW_CLEAR}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "type " << type << " from " << c.from.x << "," << c.from.y << " to "
                                            << c.to.x << "," << c.to.y);
            canvas = filledImage(400, 300, 0, 0, 0, 255);
            RefPtr<Image> expected = canvas->clone();
            use(type, 10, true);
            painter->drawRectQueue.clear();
            // Setting the last point directly avoids a starting disk, so the queue holds what this
            // one move adds.
            painter->lastTouchPoint = c.from;
            painter->onMovedTouch(c.to, true);
            // The disk and at most one strip per pixel across the canvas and its margins.
            EXPECT_LE(painter->drawRectQueue.size(), 1u + 400u + 2u * 20u);
            drain();

            // The far jump itself cannot go through the reference, which queues every strip. The
            // ordinary jump ends about 3000 pixels away, where its closing disk paints nothing,
            // just like the real one.
            std::vector<DrawRect> queue;
            if (c.sameOnCanvas == Vec2())
                queue.push_back(paintref::around(c.to, 10, 10, true));
            else
                paintref::sample(queue, c.from, c.sameOnCanvas, 10, type);
            while (!queue.empty()) paintref::step(type, {expected.get(), source.get(), nullptr, 10}, queue);
            EXPECT_TRUE(samePixels(*canvas, *expected));
        }
    }
}

TEST_F(StrokePainterTest, StrokeKeepsItsPicturesUntilTheQueueHasDrained) {
    const std::string dir = scratchFolder("release");
    ASSERT_TRUE(canvas->savePNG(dir + "/nail.png"));
    ASSERT_TRUE(source->savePNG(dir + "/polish.png"));
    ASSERT_TRUE(filledImage(400, 300, 0, 0, 0, 255)->savePNG(dir + "/range.png"));
    RefPtr<Sprite> sprite = Sprite::create();
    painter->addDrawImage(sprite.get(), dir + "/nail.png", dir + "/polish.png", dir + "/range.png", DRAW_CLEAR, 10, true);
    Image* nail = painter->getInitImage();

    painter->onBeganTouch(Vec2(40, 100));
    painter->onMovedTouch(Vec2(340, 100), true);
    painter->onEndTouch();
    // The step that paints the queue keeps the pictures; the next, idle one lets them go.
    painter->update(0.05f);
    EXPECT_EQ(painter->drawImageIcons.size(), 1u);
    EXPECT_EQ(painter->rangeImageIcons.size(), 1u);
    EXPECT_EQ(painter->drawSprite.get(), sprite.get());
    ASSERT_TRUE(painter->drawRectQueue.empty());
    painter->update(0.05f);
    EXPECT_TRUE(painter->drawImageIcons.empty());
    EXPECT_TRUE(painter->rangeImageIcons.empty());
    EXPECT_EQ(painter->drawSprite.get(), nullptr);
    EXPECT_FALSE(painter->isTouchEnded);
    EXPECT_EQ(painter->getInitImageIcon(dir + "/nail.png"), nail) << "the canvas stays cached";

    // A sample after the stroke ended, with no new registration, paints from nothing.
    RefPtr<Image> before = nail->clone();
    painter->onMovedTouch(Vec2(200, 200), true);
    drain();
    EXPECT_TRUE(samePixels(*nail, *before));
}

TEST_F(StrokePainterTest, TwoStrokesOnOneCanvasFileAccumulate) {
    const std::string dir = scratchFolder("accumulate");
    ASSERT_TRUE(canvas->savePNG(dir + "/egg.png"));
    ASSERT_TRUE(source->savePNG(dir + "/paint.png"));
    auto stroke = [&](Vec2 from, Vec2 to) {
        // Registering the same canvas name again yields the cached picture with the first stroke
        // on it. The source was released and has to be registered anew.
        painter->addDrawImage(nullptr, dir + "/egg.png", dir + "/paint.png", "", DRAW_COPY, 5, true);
        painter->onBeganTouch(from);
        painter->onMovedTouch(to, true);
        painter->onEndTouch();
        drain();
        // drain() stops at the empty queue; this extra update completes the release before the
        // next stroke registers.
        painter->update(0.05f);
    };
    stroke(Vec2(20, 20), Vec2(60, 20));
    stroke(Vec2(20, 200), Vec2(60, 200));
    Image* egg = painter->getInitImageIcon(dir + "/egg.png");
    EXPECT_EQ(egg->data()[pointOffset(*egg, 40, 20)], 255);
    EXPECT_EQ(egg->data()[pointOffset(*egg, 40, 200)], 255);
    // Halfway between the strokes the canvas keeps its black, so the two bands are separate paint
    // and not one filled area.
    EXPECT_EQ(egg->data()[pointOffset(*egg, 40, 100)], 0);
}

// Paint still queued when its picture is wiped for a fresh one, or when another surface or
// colour is registered, lands on its own picture with its own brush, never on the next one.
TEST_F(StrokePainterTest, QueuedPaintLandsOnItsOwnPicture) {
    const std::string dir = scratchFolder("own-picture");
    ASSERT_TRUE(canvas->savePNG(dir + "/egg.png"));
    ASSERT_TRUE(canvas->savePNG(dir + "/nail.png"));
    ASSERT_TRUE(source->savePNG(dir + "/white.png"));
    ASSERT_TRUE(filledImage(400, 300, 0, 255, 0, 255)->savePNG(dir + "/green.png"));
    const auto queueStroke = [&](const std::string& file, const std::string& paint, Vec2 from, Vec2 to) {
        painter->addDrawImage(nullptr, dir + "/" + file, dir + "/" + paint, "", DRAW_COPY, 10, true);
        painter->onBeganTouch(from);
        painter->onMovedTouch(to, true);
    };

    // A fresh egg: the wipe comes while the old egg's stroke is still queued.
    queueStroke("egg.png", "white.png", Vec2(40, 100), Vec2(340, 100));
    painter->clearDrawImage(dir + "/egg.png");
    painter->update(0.05f);
    Image* egg = painter->getInitImageIcon(dir + "/egg.png");
    EXPECT_TRUE(samePixels(*egg, *canvas)) << "the fresh egg starts bare";

    // The next stroke, on another nail in another colour, comes before the first one is painted.
    queueStroke("egg.png", "white.png", Vec2(40, 100), Vec2(340, 100));
    queueStroke("nail.png", "green.png", Vec2(40, 200), Vec2(60, 200));
    ASSERT_EQ(painter->getInitImage(), painter->getInitImageIcon(dir + "/nail.png"));
    Image* nail = painter->getInitImage();
    EXPECT_EQ(egg->data()[pointOffset(*egg, 300, 100) + 1], 255);
    EXPECT_EQ(egg->data()[pointOffset(*egg, 300, 100) + 2], 255) << "white, the first stroke's colour";
    EXPECT_EQ(nail->data()[pointOffset(*nail, 300, 100) + 1], 0) << "nothing of it on the next nail";
    painter->update(0.05f);
    EXPECT_EQ(nail->data()[pointOffset(*nail, 50, 200) + 1], 255);
    EXPECT_EQ(nail->data()[pointOffset(*nail, 50, 200) + 2], 0) << "green, the second stroke's colour";
    EXPECT_EQ(nail->data()[pointOffset(*nail, 300, 100) + 1], 0);
    // A flush with nothing queued changes nothing.
    EXPECT_FALSE(painter->flush());
}

TEST_F(StrokePainterTest, SpriteDroppedInMidStrokeIsStillSafeToPaint) {
    RefPtr<Sprite> sprite = Sprite::create();
    painter->useImages(canvas.get(), source.get(), nullptr, DRAW_COPY, 5);
    painter->drawSprite = sprite;
    // The raw pointer does not keep the sprite alive. It stays valid because the painter's own
    // reference remains, and no end of touch is sent that would drop it.
    Sprite* raw = sprite.get();
    sprite = nullptr;  // the room is gone
    painter->onBeganTouch(Vec2(30, 30));
    drain();
    EXPECT_EQ(canvas->data()[pointOffset(*canvas, 30, 30)], 255);
    EXPECT_NE(raw->getTexture(), nullptr);
}

TEST_F(StrokePainterTest, InstanceLivesOnTheRunningSceneAndPaintsEveryFrame) {
    RefPtr<Scene> scene = Scene::create();
    Director::getInstance()->runWithScene(scene.get());
    DrawImageManager* manager = DrawImageManager::getInstance();
    EXPECT_EQ(DrawImageManager::getInstance(), manager);
    EXPECT_EQ(manager->getParent(), scene.get());
    EXPECT_EQ(manager->getLocalZOrder(), 1000);

    RefPtr<Sprite> sprite = Sprite::create();
    manager->addDrawImage(sprite.get(), "", "", "", DRAW_COPY, 5, false);
    manager->setInitImage(canvas.get());
    manager->setDrawImage(source.get());
    manager->onBeganTouch(Vec2(30, 30));
    tick(1);
    EXPECT_EQ(canvas->data()[pointOffset(*canvas, 30, 30)], 255) << "under the finger within a frame";
    EXPECT_NE(sprite->getTexture(), nullptr);
    // A scribble far faster than any finger is still painted by the end of each frame.
    for (int frame = 0; frame < 30; ++frame) {
        manager->onMovedTouch(Vec2(frame % 2 ? 20.0f : 380.0f, 20.0f + 9.0f * frame), true);
        tick(1);
        ASSERT_TRUE(manager->getInitImage()) << frame;
        EXPECT_EQ(canvas->data()[pointOffset(*canvas, frame % 2 ? 20 : 380, 20 + 9 * frame)], 255) << frame;
    }

    // A new scene gets a fresh instance with empty caches.
    manager->getInitImageIcon("face.png");
    Director::getInstance()->replaceScene(Scene::create().get());
    scene = nullptr;
    tick(1);
    DrawImageManager* fresh = DrawImageManager::getInstance();
    EXPECT_EQ(fresh->getParent(), Director::getInstance()->getRunningScene());
    EXPECT_EQ(fresh->getInitImage(), nullptr);
}

TEST_F(StrokePainterTest, OldSceneKeptAliveStillGivesTheNewSceneItsOwnInstance) {
    RefPtr<Scene> first = Scene::create();
    Director::getInstance()->runWithScene(first.get());
    // A counted reference, so the old instance can still be examined after the scene change.
    RefPtr<DrawImageManager> old = DrawImageManager::getInstance();
    Director::getInstance()->replaceScene(Scene::create().get());
    tick(1);
    // `first` is still held, so its instance lives on, off stage.
    DrawImageManager* current = DrawImageManager::getInstance();
    // Being alive is not enough for an instance to be handed out again: it must belong to the
    // running scene.
    EXPECT_NE(current, old.get());
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(current->getParent(), Director::getInstance()->getRunningScene());
    EXPECT_TRUE(current->isRunning());
}

TEST_F(StrokePainterTest, WithoutARunningSceneTheInstanceWaitsForOne) {
    Director::getInstance()->reset();
    DrawImageManager* early = DrawImageManager::getInstance();
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(DrawImageManager::getInstance(), early);
    // A disk queued with no scene and no pictures must do no harm before the instance is placed.
    early->decodePointVector(Vec2(1, 1));

    Director::getInstance()->runWithScene(Scene::create().get());
    DrawImageManager* placed = DrawImageManager::getInstance();
    // What matters is that the instance now hangs on the running scene; whether it is the same
    // object as before is left open.
    EXPECT_EQ(placed->getParent(), Director::getInstance()->getRunningScene());
    EXPECT_TRUE(placed->isRunning());
}

}  // namespace
