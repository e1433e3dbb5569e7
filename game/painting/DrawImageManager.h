#pragma once
#include <string>

#include "engine/base/Geometry.h"
#include "game/painting/DrawCopyManager.h"

// The painting engine's one object, living on the running scene. A room registers the sprite to
// paint and its pictures (addDrawImage), feeds the finger's positions in the sprite's own space
// (onBeganTouch, onMovedTouch) and says when the finger lifts (onEndTouch). Each position
// queues a brush disk and, with interpolation, a band of strips back to the previous one; every
// 0.05 s a bounded portion of the queue is painted and the canvas shown on the sprite.
class DrawImageManager : public DrawCopyManager {
public:
    // The instance on the running scene, made (at z-order 1000) when there is none there.
    static DrawImageManager* getInstance();
    static engine::RefPtr<DrawImageManager> create();
    ~DrawImageManager() override;

    void addDrawImage(engine::Sprite* sprite, const std::string& initImageName, const std::string& drawImageName,
                      const std::string& rangeImageName, DRAWTYPE drawType, int radius, bool isAuto);
    void onBeganTouch(const engine::Vec2& point);
    // With updateLast false every later sample is joined to the same starting point.
    void onMovedTouch(const engine::Vec2& point, bool updateLast);
    void onEndTouch();
    // Queues the brush disk at the point.
    void decodePointVector(const engine::Vec2& point);
    // Queues one strip through the point: horizontal when `vertical` (it stands across a mostly
    // vertical motion), else vertical; 11 pixels thick for the copy brush, 1 for the others.
    void decodeLineVector(const engine::Vec2& point, bool vertical);

    void onEnter() override;
    void onExit() override;
    // The timed step: paints up to 100 queued rectangles (50 for the cover brush), or, once the
    // queue is drained after onEndTouch, ends the stroke.
    void update(float dt) override;

    static DrawImageManager* _s_instance;

protected:
    // The strips from one sample to the next; a jump queues only the strips that can reach the
    // canvas, however far it goes.
    void queueBand(const engine::Vec2& from, const engine::Vec2& to);
    // Queues the rectangle of the point +- the half sizes (fractions dropped), centred on it.
    void queueRect(const engine::Vec2& point, float halfWidth, float halfHeight, bool isCircle);

    engine::Vec2 lastTouchPoint;
    bool isTouchEnded = false;
};
