// A warm update step allocates nothing: the painter reuses its batch, scratch and texture.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/scene/Sprite.h"
#include "tests/game/painting/PaintProbe.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// The global pair, replaced by malloc and free: GCC, seeing a new-expression's memory reach free
// through the inlined delete, takes it for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhausted memory, so zero bytes are asked
    // for as one.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using engine::Image;
using engine::RefPtr;
using engine::Vec2;

TEST(PaintAllocation, WarmUpdateStepsAllocateNothing) {
    std::mt19937 rng(5);
    RefPtr<Image> canvas = randomImage(rng, 256, 256), source = randomImage(rng, 256, 256);
    RefPtr<Image> range = randomImage(rng, 256, 256);
    RefPtr<engine::Sprite> sprite = engine::Sprite::create();
    RefPtr<PaintProbe> painter = engine::makeRef<PaintProbe>();
    painter->drawSprite = sprite;
    for (DRAWTYPE type : {DRAW_COPY, DRAW_COVER, DRAW_CLEAR}) {
        painter->useImages(canvas.get(), source.get(), type == DRAW_CLEAR ? nullptr : range.get(), type, 25);
        painter->setIsAuto(true);
        auto stroke = [&] {
            painter->onBeganTouch(Vec2(20, 30));
            painter->onMovedTouch(Vec2(230, 200), true);
        };
        stroke();
        while (!painter->drawRectQueue.empty()) painter->update(0.05f);
        stroke();  // the queue keeps its capacity
        // Read after queueing, so what the touch calls allocate is left out and the updates alone
        // are measured.
        const long before = allocations.load();
        while (!painter->drawRectQueue.empty()) painter->update(0.05f);
        EXPECT_EQ(allocations.load() - before, 0) << type;
    }
}

}  // namespace
